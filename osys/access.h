// Who may change a file: what an elevated run asks before it takes anything
// from a file that a standard user could have written.
#pragma once

namespace OSYS {

// The process runs elevated (its token says so; the host build: as root).
bool RunsElevated();

// Someone other than the system, the administrators and the installer
// service could change the file: its owner is another, or its access list
// (or that of the folder that holds it, where a file can be replaced) lets
// another write, append, delete, or change the list or the owner. True too
// when the file or its folder cannot be asked or has no access list: what
// cannot be shown safe is not. The host build reads the owner and the mode
// bits: safe when root owns both and neither group nor others may write.
bool StandardUsersCanChange(const char* path);

}  // namespace OSYS
