// Symbolic links for the tests of deletions that must not follow one.
//
// Windows makes them with CreateSymbolicLinkW (in developer mode, or with
// the right to). Wine 8 makes none itself: its CreateSymbolicLinkW
// succeeds without making anything and a junction is refused. It does show
// a Unix symbolic link inside the prefix, so there the link is made by the
// Unix ln, started as a program.
#pragma once

#include <string>

namespace testlinks {

// A link at link to target (a file or a folder); false when none can be
// made here.
bool MakeLink(const std::string& target, const std::string& link);
// Removes the link made by MakeLink, never what it points to.
void RemoveLink(const std::string& link);

}  // namespace testlinks
