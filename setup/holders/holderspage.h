// The holders page of the install and the removal wizard (template 2010):
// the programs that hold the product's files, by name, and the choice:
// close them for me, look again, or leave them and finish at the next
// start (setup/holders/holders.h). Product build only.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/str.h"
#include "setup/setupdialog.h"

namespace SETUP {

constexpr int HOLDERSPAGE_TEMPLATE = 2010;

struct HOLDERSQUERY {
  STRING Folder;
  std::vector<STRING> Files;
  std::vector<std::uint32_t> Ignored;
  std::vector<STRING> IgnoredFiles;
};

// Passes itself over (-1) when nothing holds a file. Otherwise shows the
// holders and, on Next, carries the choice out: closing asks each program
// (one that stays is ended only when the user says so) and shows the page
// again to look once more, as looking again does; leaving them sets
// LeaveLockedToRestart and moves on. product names the product in the text,
// caption is that of the boxes.
int RunHoldersPage(SETUPDIALOG* frame, DATADIALOG* page, const HOLDERSQUERY& query, const STRING& product,
                   const char* caption);

// Another setup of the product runs: said in a box (unattended: in the log).
void SayAnotherSetupRuns(const STRING& product, const STRING& caption);

// A restart is needed (FilesAtRestart): text with the notice of string id
// appended after an empty line; text as it is otherwise.
STRING WithRestartNotice(const STRING& text, int id, const STRING& product);

}  // namespace SETUP
