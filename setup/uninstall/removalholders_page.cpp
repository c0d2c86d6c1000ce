// The holders page of the removal wizard, before the removal: the programs
// that hold files of the installation folder (setup/holders/holderspage.h).
// The first pass, which started this one and holds its own program and
// libraries until it ends, is not among them.
#include <windows.h>

#include "foundation/args.h"
#include "foundation/language.h"
#include "osys/paths.h"
#include "osys/programs.h"
#include "osys/tree.h"
#include "resources/langstrings.h"
#include "setup/holders/holderspage.h"
#include "setup/uninstall/removalholders.h"
#include "setup/uninstall/uninstallpages.h"
#include "setup/uninstall/uninstallstate.h"

namespace SETUP {

HOLDERSQUERY RemovalHoldersQuery() {
  HOLDERSQUERY query{UninstallPath, {}, {}, {}};
  DYNARRAY listed;
  if (UninstallPath.Buffer != nullptr) OSYS::ListFiles(UninstallPath.Buffer, "*", &listed, true);
  for (int i = 0; i < listed.Count(); ++i)
    if (!OSYS::IsDirectory(listed.ItemAt(i)->Buffer)) query.Files.push_back(*listed.ItemAt(i));
  if (TestArg("FINAL")) query.Ignored.push_back(OSYS::ParentProgramId());
  for (int i = 0; i < HeldFiles.Count(); ++i) query.IgnoredFiles.push_back(*HeldFiles.ItemAt(i));
  return query;
}

int RemovalHoldersPage(SETUPDIALOG* frame, DATADIALOG* page) {
  return RunHoldersPage(frame, page, RemovalHoldersQuery(), AppName, LanguageString(LANGSTR::UninstallCaption).Buffer);
}

}  // namespace SETUP
