// JUCE includes jpeglib.h inside a namespace of its own and refers to
// jpeglibNamespace::boolean, but libjpeg's Windows configuration leaves out its
// boolean typedef once windows.h (through rpcndr.h) has declared one globally.
#pragma GCC system_header
typedef unsigned char boolean;
#include_next <jpeglib.h>
