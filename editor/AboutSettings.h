#pragma once

/** The maker's texts and link targets shown by the about overlay, kept in one
    place so that wording and addresses change without touching the drawing.
*/
namespace tolvaris::about
{
inline constexpr const char* aboutText =
    "Tolvaris Studio is a small independent workshop that builds audio tools for people who record, mix and produce music at home and on stage. "
    "We model the warm, forgiving character of classic analogue hardware and keep every control simple enough to reach for by ear. "
    "Our plug-ins are free software, and we gladly welcome your ideas, bug reports and improvements.";

inline constexpr const char* footerText = "Free software under the GNU GPL version 3. Copyright (c) Tolvaris Studio.";

inline constexpr const char* websiteUrl = "https://tolvaris.example.org";
inline constexpr const char* reportBugUrl = "mailto:support@tolvaris.example.org?subject=Bug%20report%20for%20a%20Tolvaris%20plug-in";
inline constexpr const char* licenseUrl = "https://www.gnu.org/licenses/gpl-3.0.html";
} // namespace tolvaris::about
