// The holders page of the removal wizard, before the removal: the programs
// that hold files of the installation folder (setup/holders/holderspage.h).
// The first pass, which started this one and holds its own program and
// libraries until it ends, is not among them.
#include <windows.h>

#include "foundation/args.h"
#include "foundation/language.h"
#include "osys/osys.h"
#include "osys/pathidentity.h"
#include "osys/paths.h"
#include "osys/programs.h"
#include "resources/langstrings.h"
#include "setup/holders/holderspage.h"
#include "setup/uninstall/removal.h"
#include "setup/uninstall/removalholders.h"
#include "setup/uninstall/uninstallpages.h"
#include "setup/uninstall/uninstallstate.h"

namespace SETUP {

HOLDERSQUERY RemovalHoldersQuery() {
  HOLDERSQUERY query{UninstallPath, {}, {}, {}};
  // A folder no removal may delete as a whole (a drive's root, the Windows
  // folder, one that holds a profile) has the system's own programs in it:
  // only the files the removal deletes are asked about then.
  STRING why = OSYS::WhyGuarded(OSYS::ResolvedPath(UninstallPath.Buffer).Buffer, OSYS::SystemFolders());
  if (why.Buffer != nullptr) query.Folder = STRING("");
  // The files the removal deletes one by one: a file it does not touch (a
  // log of the first pass, the user's own) holds nothing up.
  const bool everything = StrAtoi(RemoveAll.Buffer) != 0;
  for (const REMOVALACTION& action : MakeRemovalPlan(ReadRemovalFacts(ProductKey, UninstallPath, everything)))
    if (action.Step == REMOVALSTEP::DeleteFile) query.Files.push_back(action.Path);
  if (TestArg("FINAL")) query.Ignored.push_back(OSYS::ParentProgramId());
  for (int i = 0; i < HeldFiles.Count(); ++i) query.IgnoredFiles.push_back(*HeldFiles.ItemAt(i));
  // A removal run from the installation folder itself holds its own program
  // there: the removal deals with that file, no one is to close it.
  STRING self = OSYS::ModulePath();
  query.IgnoredFiles.push_back(self);
  query.IgnoredFiles.push_back(OSYS::ResolvedPath(self.Buffer));
  return query;
}

int RemovalHoldersPage(SETUPDIALOG* frame, DATADIALOG* page) {
  return RunHoldersPage(frame, page, RemovalHoldersQuery(), AppName, LanguageString(LANGSTR::UninstallCaption).Buffer);
}

}  // namespace SETUP
