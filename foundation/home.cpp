/*
 * Finds the home directory: the executable's directory, or its parent when main.cpp lies there and
 * the directory has a build ending.
 */
#include "foundation/home.h"

#include <initializer_list>

#include "osys/file.h"
#include "osys/paths.h"

STRING HomeDirectoryOf(const STRING& modulePath) {
  STRING home = OSYS::DirPart(modulePath.Buffer);
  STRING marker = home || "\\..\\main.cpp";
  if (!OSYS::File::Exists(marker.Buffer)) return home;
  // The first ending that matches is cut off.
  for (const char* build : {"\\Debug", "\\Debug2", "\\Release", "\\Release2"}) {
    STRING ending(build);
    // "C:\\src\\Release" becomes "C:\\src".
    if (home.StrLen >= ending.StrLen && home.Right(ending.StrLen) == build) {
      home.Truncate(home.StrLen - ending.StrLen);
      break;
    }
  }
  return home;
}
