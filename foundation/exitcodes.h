// The exit codes of setup.exe, the same in every mode, with or without
// /SILENT, so that a script or a deployment tool can tell what happened.
#pragma once

enum EXITCODE : int {
  ExitDone = 0,              // installed, removed, ordered
  ExitNoConfiguration = 1,   // setup.cfg or order.cfg missing, or no record for -remove
  ExitCancelled = 2,         // the user cancelled
  ExitFileFailed = 3,        // a file could not be installed or removed
  ExitRecordFailed = 4,      // the uninstall record could not be written
  ExitNoLanguage = 99,       // no language library
  ExitDamagedSetup = 1620,   // the one-file setup.exe is damaged, cut short or altered: nothing done
};
