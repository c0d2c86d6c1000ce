// The uninstaller's process-wide state: set by the uninstall driver and its
// options page, read by the removal worker and the feedback mail.
#pragma once

#include "foundation/str.h"
#include "setup/uninstall/removalplan.h"

// The product key given with "-remove": the name of the uninstall record
// and of the product's settings keys.
extern STRING ProductKey;
// The installation folder, from the record.
extern STRING UninstallPath;
// The product's name from the record; the product key when it has none.
extern STRING AppName;
// "1" when the user chose to remove everything; "0" at start.
extern STRING RemoveAll;
// "1" once a feedback mail was handed to the send dialog; "0" at start.
extern STRING FeedbackSent;

namespace SETUP {

// The files the first pass holds (the second pass's -held value); the
// removal puts their deletion off until the first pass has ended.
extern DYNARRAY HeldFiles;
// Set once the removal has run (the removal page's worker, or /SILENT), with
// what it left; the driver's exit code comes from it.
extern bool RemovalCarriedOut;
extern REMOVALOUTCOME RemovalOutcome;

// The record's UninstallPath says the product is installed: it is present
// and not blank. A key without values (what a cancelled install, or an
// earlier lookup, leaves) and an empty UninstallPath both mean "not
// installed": a blank folder would put every recorded file at the root of
// the current drive.
bool RecordSaysInstalled(const STRING& uninstallPath);

// The name shown for the product: appName, or the product key when appName
// is null or empty.
STRING ProductNameOf(const STRING& appName, const STRING& productKey);

}  // namespace SETUP
