// HMAC-MD5 (RFC 2104) over the platform's MD5 (md5_win32.cpp, md5_posix.cpp).
#include "net/md5.h"

#include <cstring>

namespace {

constexpr int HMAC_BLOCKSIZE = 64;

// Any negative length means a zero-terminated text; a null text then counts as 0 bytes.
int LengthOf(const char* bytes, int length) {
  if (length >= 0) return length;
  return bytes != nullptr ? static_cast<int>(std::strlen(bytes)) : 0;
}

// The key padded with zeros to one block, XORed with pad.
STRING PaddedKey(const STRING& key, unsigned char pad) {
  // The key must be at most 64 bytes; HMAC_MD5 keeps this by hashing longer keys down to 16.
  char block[HMAC_BLOCKSIZE];
  std::memset(block, 0, sizeof block);
  if (key.StrLen > 0) std::memcpy(block, key.Buffer, static_cast<std::size_t>(key.StrLen));
  for (char& b : block) b = static_cast<char>(static_cast<unsigned char>(b) ^ pad);
  STRING padded;
  padded.Make(HMAC_BLOCKSIZE, block);
  return padded;
}

}  // namespace

STRING MD5(const char* bytes, int length) {
  length = LengthOf(bytes, length);
  unsigned char digest[MD5_DIGESTSIZE];
  // A platform failure yields a default STRING, the null result the header describes.
  if (!PlatformMD5(bytes != nullptr ? bytes : "", length, digest)) return STRING();
  STRING result;
  result.Make(MD5_DIGESTSIZE, reinterpret_cast<const char*>(digest));
  return result;
}

STRING HMAC_MD5(const char* key, int keyLength, const char* text, int textLength) {
  keyLength = LengthOf(key, keyLength);
  textLength = LengthOf(text, textLength);
  STRING k;
  // An 80-byte key, for example, is replaced by its 16-byte digest.
  if (keyLength > HMAC_BLOCKSIZE)
    k = MD5(key, keyLength);
  else
    k.Make(keyLength, key != nullptr ? key : "");
  // The inner hash covers (key XOR 0x36) followed by the text; the outer hash covers (key XOR
  // 0x5C) followed by the inner digest.
  STRING inner = PaddedKey(k, 0x36);
  if (textLength > 0) inner.Append(text, textLength);
  STRING innerDigest = MD5(inner.Buffer, inner.StrLen);
  // A failed inner hash returns null rather than hashing on without a digest.
  if (innerDigest.Buffer == nullptr) return STRING();
  STRING outer = PaddedKey(k, 0x5C);
  outer.Append(innerDigest);
  return MD5(outer.Buffer, outer.StrLen);
}
