// Product versions compared as versions, the same for the welcome page and
// the unattended install.
#pragma once

namespace SETUP {

// Negative when installed is older than offered, 0 when they are the same
// version, positive when installed is newer. Versions are levels separated
// by "."; each level compares by its leading number ("10" above "9", "00"
// equal to "0"), then by the text after it, without regard to case ("1.0b"
// above "1.0"); missing levels count as 0 ("2" equals "2.0.0"). A null
// version reads as the empty text, which is 0.
int CompareVersions(const char* installed, const char* offered);

}  // namespace SETUP
