// The start of a one-file setup.exe, before anything else that could change
// the machine and before any library of its payload is loaded:
//
//  1. setup.exe holds its own file (no one can write, rename or replace it
//     while it runs) and checks the payload its seal describes against the
//     manifest (setup/payload/payloadcheck.h);
//  2. a damaged, cut-short or altered file is refused: a box in the user's
//     language (from the payload's language library when that library is
//     intact, written out and loaded for the box alone; otherwise a built-in
//     English text), with /SILENT a log line, and exit code ExitDamagedSetup;
//  3. an intact one writes the payload's files (setup.cfg, the texts, the
//     language libraries, the hook library, the plain Setup.exe the product
//     gets for its uninstaller) into a new private folder made as the
//     uninstaller's second pass makes its own (SETUP::MakeSecondPassFolder:
//     random name, only the user, the system and the administrators can
//     reach it; the Windows folder's Temp for an administrator), holds the
//     folder and each file until the process ends, and makes the folder
//     the current directory, where setup reads its files;
//  4. its archives are placed (unzip/archiveplace.h): the engine reads them
//     in place from setup.exe, which is held, never copied out;
//  5. when setup ends, the folder is registered for deletion when the
//     system next starts, as the second pass's is.
//
// A setup.exe without a payload (the folder form) does none of this.
#pragma once

#include <vector>

#include "foundation/str.h"
#include "osys/file.h"
#include "setup/payload/payloadcheck.h"

namespace SETUP {

class ONEFILESTART {
 public:
  ONEFILESTART() = default;
  ~ONEFILESTART();
  ONEFILESTART(const ONEFILESTART&) = delete;
  ONEFILESTART& operator=(const ONEFILESTART&) = delete;

  // Steps 1 to 4 for the running program, programPath. True to go on (also
  // for the folder form); false when setup must end with exitCode (the
  // refusal has been said).
  bool Start(const char* programPath, int* exitCode);
  // True once a payload was made ready.
  bool Active() const { return Folder.Buffer != nullptr && Ready; }
  // Where the language libraries and the hook library lie: the private
  // folder of the one-file form, the program's own folder otherwise.
  STRING LibraryFolder() const;

 private:
  bool MakeFolder();
  bool Unpack(const PAYLOAD::PAYLOADCHECK& check);
  void SayDamaged(const PAYLOAD::PAYLOADCHECK& check);

  STRING Folder;
  bool Ready = false;
  OSYS::File::HELDFILE Image;
  OSYS::File::HELDFILE FolderHold;
  std::vector<OSYS::File::HELDFILE> Files;
};

}  // namespace SETUP
