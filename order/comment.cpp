/*
 * Reflows the customer's comment into lines of fixed width for the document.
 */
#include "order/comment.h"

namespace ORDER {

namespace {

constexpr int CommentWidth = 50;

}  // namespace

STRING RewrapComment(const STRING& comment) {
  STRING out("");
  if (comment.Buffer == nullptr) return out;
  STRING text = comment;
  text.Replace("\r", "");
  for (int i = 0;; ++i) {
    STRING line = text.Token(i, "\n");
    if (line.Buffer == nullptr) break;
    // Example: a line of 120 characters gives pieces of 50, 50 and 20, while an empty line never
    // enters the loop.
    for (int pos = 0; pos < line.StrLen; pos += CommentWidth) {
      out.Append(line.Buffer + pos, line.StrLen - pos < CommentWidth ? line.StrLen - pos : CommentWidth);
      out.Append("\r\n");
    }
  }
  return out;
}

}  // namespace ORDER
