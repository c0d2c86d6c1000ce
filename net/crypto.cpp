// CRYPTO: Blowfish (64-bit blocks, 16 rounds, big-endian words) in CBC mode,
// and HexLines. The cipher is small enough to carry here in full; linking a
// whole crypto library for it tripled the size of setup.exe.
#include "net/crypto.h"

#include <cstring>

#include "foundation/log.h"

namespace {

constexpr int HexLineBytes = 30;
constexpr char HexDigits[] = "0123456789abcdef";
constexpr int Rounds = 16;

// The initial sub-keys: the hex digits of pi's fraction, P-array first.
constexpr std::uint32_t PiWords[18 + 4 * 256] = {
#include "crypto_pi.inc"
};

using SCHEDULE = CRYPTO::SCHEDULE;

std::uint32_t Round(const SCHEDULE& k, std::uint32_t x) {
  return ((k.S[0][x >> 24] + k.S[1][(x >> 16) & 0xFF]) ^ k.S[2][(x >> 8) & 0xFF]) + k.S[3][x & 0xFF];
}

void EncryptBlock(const SCHEDULE& k, std::uint32_t* left, std::uint32_t* right) {
  std::uint32_t l = *left, r = *right;
  for (int i = 0; i < Rounds; i += 2) {
    l ^= k.P[i];
    r ^= Round(k, l);
    r ^= k.P[i + 1];
    l ^= Round(k, r);
  }
  *left = r ^ k.P[Rounds + 1];
  *right = l ^ k.P[Rounds];
}

void DecryptBlock(const SCHEDULE& k, std::uint32_t* left, std::uint32_t* right) {
  std::uint32_t l = *left, r = *right;
  for (int i = Rounds + 1; i > 1; i -= 2) {
    l ^= k.P[i];
    r ^= Round(k, l);
    r ^= k.P[i - 1];
    l ^= Round(k, r);
  }
  *left = r ^ k.P[0];
  *right = l ^ k.P[1];
}

// The classic key set-up: the key bytes, cycled, folded into the P-array,
// then every sub-key replaced by the encryption of a running block.
void MakeSchedule(SCHEDULE* k, const unsigned char* key, int length) {
  std::memcpy(k->P, PiWords, sizeof k->P);
  std::memcpy(k->S, PiWords + 18, sizeof k->S);
  for (int i = 0, j = 0; i < Rounds + 2; ++i) {
    std::uint32_t word = 0;
    for (int b = 0; b < 4; ++b, j = (j + 1) % length) word = word << 8 | key[j];
    k->P[i] ^= word;
  }
  std::uint32_t l = 0, r = 0;
  for (int i = 0; i < Rounds + 2; i += 2) {
    EncryptBlock(*k, &l, &r);
    k->P[i] = l;
    k->P[i + 1] = r;
  }
  for (auto& box : k->S) {
    for (int i = 0; i < 256; i += 2) {
      EncryptBlock(*k, &l, &r);
      box[i] = l;
      box[i + 1] = r;
    }
  }
}

std::uint32_t LoadWord(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

void StoreWord(std::uint32_t w, unsigned char* p) {
  p[0] = static_cast<unsigned char>(w >> 24);
  p[1] = static_cast<unsigned char>(w >> 16);
  p[2] = static_cast<unsigned char>(w >> 8);
  p[3] = static_cast<unsigned char>(w);
}

void CbcEncrypt(const SCHEDULE& k, unsigned char* chain, unsigned char* block) {
  for (int i = 0; i < CRYPTO_BLOCKSIZE; ++i) block[i] ^= chain[i];
  std::uint32_t l = LoadWord(block), r = LoadWord(block + 4);
  EncryptBlock(k, &l, &r);
  StoreWord(l, block);
  StoreWord(r, block + 4);
  std::memcpy(chain, block, CRYPTO_BLOCKSIZE);
}

void CbcDecrypt(const SCHEDULE& k, unsigned char* chain, unsigned char* block) {
  unsigned char cipher[CRYPTO_BLOCKSIZE];
  std::memcpy(cipher, block, CRYPTO_BLOCKSIZE);
  std::uint32_t l = LoadWord(block), r = LoadWord(block + 4);
  DecryptBlock(k, &l, &r);
  StoreWord(l, block);
  StoreWord(r, block + 4);
  for (int i = 0; i < CRYPTO_BLOCKSIZE; ++i) block[i] ^= chain[i];
  std::memcpy(chain, cipher, CRYPTO_BLOCKSIZE);
}

// Whole blocks through the cipher; a part block at the end stays as it is.
template <typename BLOCKSTEP>
void Run(const SCHEDULE& k, unsigned char* chain, const void* input, void* output, int length, BLOCKSTEP step) {
  ReportAssertion(length % CRYPTO_BLOCKSIZE == 0, "len%8==0", __FILE__, __LINE__, nullptr, 0);
  if (length <= 0) return;
  if (input != output) std::memmove(output, input, static_cast<std::size_t>(length));
  auto* bytes = static_cast<unsigned char*>(output);
  for (int at = 0; at + CRYPTO_BLOCKSIZE <= length; at += CRYPTO_BLOCKSIZE) step(k, chain, bytes + at);
}

}  // namespace

CRYPTO::CRYPTO(const char* key, int length) : Encrypting(), Decrypting() {
  if (key == nullptr) key = "";
  if (length < 0) length = static_cast<int>(std::strlen(key));
  ReportAssertion(length % CRYPTO_BLOCKSIZE == 0, "len%8==0", __FILE__, __LINE__, nullptr, 0);
  // An empty key cycles through its terminating zero: one zero byte.
  static const unsigned char zeroKey[1] = {0};
  const auto* bytes = reinterpret_cast<const unsigned char*>(key);
  if (length == 0) {
    bytes = zeroKey;
    length = 1;
  }
  if (length > CRYPTO_MAXKEYLENGTH) length = CRYPTO_MAXKEYLENGTH;
  MakeSchedule(&Encrypting.Schedule, bytes, length);
  MakeSchedule(&Decrypting.Schedule, bytes, length);
}

CRYPTO::~CRYPTO() {
  // The schedules are the key in another form: not left in freed memory.
  volatile unsigned char* wipe = reinterpret_cast<volatile unsigned char*>(this);
  for (std::size_t i = 0; i < sizeof *this; ++i) wipe[i] = 0;
}

void CRYPTO::Encrypt(const void* input, void* output, int length) {
  Run(Encrypting.Schedule, Encrypting.Chain, input, output, length, CbcEncrypt);
}

void CRYPTO::Decrypt(const void* input, void* output, int length) {
  Run(Decrypting.Schedule, Decrypting.Chain, input, output, length, CbcDecrypt);
}

STRING HexLines(const char* bytes, int length, bool oneLine) {
  if (bytes == nullptr) bytes = "";
  if (length < 0) length = static_cast<int>(std::strlen(bytes));
  STRING out;
  out.Make(0, nullptr);
  for (int i = 0; i < length; ++i) {
    if (!oneLine && i > 0 && i % HexLineBytes == 0) out.Append("\r\n", 2);
    auto c = static_cast<unsigned char>(bytes[i]);
    char pair[2] = {HexDigits[c >> 4], HexDigits[c & 15]};
    out.Append(pair, 2);
  }
  if (!oneLine) out.Append("\r\n", 2);
  return out;
}
