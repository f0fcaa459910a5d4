// The built Windows module as Windows and a VST3 host see it, run under Wine:
// its version resource, its entry points and the DLLs it needs.
#include <gtest/gtest.h>

#include <pluginterfaces/base/ipluginbase.h>
#include <windows.h>

#include <string>
#include <vector>

namespace
{
// Putting an empty wide literal first turns the adjacent narrow literal from CALDRIM_MODULE_PATH
// into a wide string, which the W functions need.
const std::wstring modulePath = L"" CALDRIM_MODULE_PATH;

// Returns the module's whole version resource, or an empty vector when the file has none or it
// cannot be read; the tests treat empty as a failure.
std::vector<BYTE> readVersionInfo()
{
    DWORD handle = 0;
    const auto size = GetFileVersionInfoSizeW (modulePath.c_str(), &handle);
    std::vector<BYTE> info (size);
    if (size == 0 || !GetFileVersionInfoW (modulePath.c_str(), 0, size, info.data()))
        info.clear();
    return info;
}

template <typename Value>
const Value* queryValue (std::vector<BYTE>& info, const std::wstring& subBlock, UINT& length)
{
    void* value = nullptr;
    length = 0;
    if (!VerQueryValueW (info.data(), subBlock.c_str(), &value, &length))
        return nullptr;
    return static_cast<const Value*> (value);
}

// Loads the module for the object's lifetime and frees it on destruction; handle is null when
// loading failed, which each test checks before use.
struct LoadedModule
{
    LoadedModule()
        : handle (LoadLibraryW (modulePath.c_str()))
    {
    }
    ~LoadedModule()
    {
        if (handle != nullptr)
            FreeLibrary (handle);
    }

    template <typename Function>
    Function* entryPoint (const char* name) const
    {
        // GetProcAddress returns a generic procedure pointer, so it is cast through void* to the
        // requested function type; a missing export gives null.
        return reinterpret_cast<Function*> (reinterpret_cast<void*> (GetProcAddress (handle, name)));
    }

    HMODULE handle;
};

// Walks the loaded image's headers: the DOS header's offset leads to the 64-bit NT headers, whose
// import directory lists one descriptor per DLL, ended by a descriptor with a zero name. Addresses
// in the image are relative, so each is added to the module's base.
std::vector<std::string> importedDllNames (HMODULE module)
{
    const auto* base = reinterpret_cast<const BYTE*> (module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*> (base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*> (base + dos->e_lfanew);
    const auto& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];

    std::vector<std::string> names;
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*> (base + directory.VirtualAddress); entry->Name != 0; ++entry)
        names.emplace_back (reinterpret_cast<const char*> (base + entry->Name));
    return names;
}
} // namespace

TEST (VersionResource, CarriesTheProductStringsInItsOneTranslation)
{
    auto info = readVersionInfo();
    ASSERT_FALSE (info.empty()) << "no version resource";

    UINT length = 0;
    const auto* translation = queryValue<WORD> (info, L"\\VarFileInfo\\Translation", length);
    ASSERT_NE (translation, nullptr);
    // Exactly one language and code page pair, two WORDs in all, must be present.
    ASSERT_EQ (length, 2 * sizeof (WORD));
    EXPECT_EQ (translation[0], 0x409);
    EXPECT_EQ (translation[1], 1252);

    wchar_t block[64];
    // Builds the string table path from the pair in four hex digits each; 0x409 and 1252 give
    // \StringFileInfo\040904e4\.
    swprintf (block, 64, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);

    const struct
    {
        const wchar_t* name;
        const wchar_t* expected;
    } strings[] = {
        {L"CompanyName", L"Tolvaris Studio"},
        {L"FileDescription", L"Brimwell"},
        {L"ProductName", L"Brimwell"},
        {L"FileVersion", L"1.0.0"},
        {L"ProductVersion", L"1.0.0"},
    };

    for (const auto& s : strings)
    {
        const auto* value = queryValue<wchar_t> (info, block + std::wstring (s.name), length);
        ASSERT_NE (value, nullptr) << "missing " << testing::PrintToString (std::wstring (s.name));
        EXPECT_EQ (std::wstring (value), s.expected);
    }
}

TEST (VersionResource, NumbersTheFileVersionAndLeavesTheProductVersionAtZero)
{
    auto info = readVersionInfo();
    ASSERT_FALSE (info.empty()) << "no version resource";

    UINT length = 0;
    const auto* fixed = queryValue<VS_FIXEDFILEINFO> (info, L"\\", length);
    ASSERT_NE (fixed, nullptr);
    ASSERT_EQ (length, sizeof (VS_FIXEDFILEINFO));
    EXPECT_EQ (fixed->dwSignature, 0xfeef04bdu);
    // MAKELONG puts its second argument in the high word, so this expects 1 in the high half and 0
    // in the low half.
    EXPECT_EQ (fixed->dwFileVersionMS, MAKELONG (0, 1)); // 1.0
    EXPECT_EQ (fixed->dwFileVersionLS, 0u);              // .0.0
    EXPECT_EQ (fixed->dwProductVersionMS, 0u);
    EXPECT_EQ (fixed->dwProductVersionLS, 0u);
}

TEST (ModuleEntryPoints, InitialiseHandOutTheFactoryAndShutDown)
{
    LoadedModule module;
    ASSERT_NE (module.handle, nullptr) << "LoadLibrary failed with error " << GetLastError();

    auto* initDll = module.entryPoint<bool()> ("InitDll");
    auto* exitDll = module.entryPoint<bool()> ("ExitDll");
    auto* getPluginFactory = module.entryPoint<Steinberg::IPluginFactory*()> ("GetPluginFactory");
    ASSERT_NE (initDll, nullptr);
    ASSERT_NE (exitDll, nullptr);
    ASSERT_NE (getPluginFactory, nullptr);

    // InitDll must succeed before the factory is asked for, and the factory is released before
    // ExitDll is called.
    ASSERT_TRUE (initDll());

    auto* factory = getPluginFactory();
    ASSERT_NE (factory, nullptr);

    Steinberg::PFactoryInfo factoryInfo;
    ASSERT_EQ (factory->getFactoryInfo (&factoryInfo), Steinberg::kResultOk);
    EXPECT_STREQ (factoryInfo.vendor, "Tolvaris Studio");

    // Both classes the factory lists are expected to carry the same name.
    ASSERT_EQ (factory->countClasses(), 2);
    Steinberg::PClassInfo classInfo;
    for (Steinberg::int32 i = 0; i < 2; ++i)
    {
        ASSERT_EQ (factory->getClassInfo (i, &classInfo), Steinberg::kResultOk);
        EXPECT_STREQ (classInfo.name, "Caldrim");
    }

    factory->release();
    EXPECT_TRUE (exitDll());
}

// The C and C++ runtimes are linked in, so the module loads on a Windows
// without MinGW's runtime DLLs.
TEST (ModuleImports, ComeOnlyFromTheWindowsSystemFolder)
{
    LoadedModule module;
    ASSERT_NE (module.handle, nullptr) << "LoadLibrary failed with error " << GetLastError();

    char systemFolder[MAX_PATH];
    ASSERT_NE (GetSystemDirectoryA (systemFolder, MAX_PATH), 0u);

    // Each imported DLL name is joined to the system folder, and a file of that name must exist
    // there.
    const auto names = importedDllNames (module.handle);
    ASSERT_FALSE (names.empty());
    for (const auto& name : names)
    {
        const auto path = std::string (systemFolder) + "\\" + name;
        EXPECT_NE (GetFileAttributesA (path.c_str()), INVALID_FILE_ATTRIBUTES) << name << " is not a Windows system DLL";
    }
}
