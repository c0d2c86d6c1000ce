// The system's half of the mail sealed to a certificate: crypt32 reads the
// certificate, the CryptoAPI's RSA and AES provider makes the key, encrypts
// it to the certificate and encrypts the content. crypt32 is not one of the
// libraries Windows always takes from the system folder, so it is loaded
// from there by full path when a mail is sealed, never imported.
#include <windows.h>
#include <wincrypt.h>

#include <cstring>

#include "foundation/log.h"
#include "net/sealcms.h"
#include "osys/osys.h"

namespace CMS {

namespace {

constexpr DWORD Encoding = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;
constexpr DWORD ContentKeySize = 32;  // AES-256
constexpr DWORD IvSize = 16;

using CREATECONTEXT = PCCERT_CONTEXT(WINAPI*)(DWORD, const BYTE*, DWORD);
using FREECONTEXT = BOOL(WINAPI*)(PCCERT_CONTEXT);
using IMPORTPUBLICKEY = BOOL(WINAPI*)(HCRYPTPROV, DWORD, PCERT_PUBLIC_KEY_INFO, HCRYPTKEY*);

struct CRYPT32 {
  CREATECONTEXT CreateContext = nullptr;
  FREECONTEXT FreeContext = nullptr;
  IMPORTPUBLICKEY ImportPublicKey = nullptr;
};

// crypt32 from the system folder, loaded with the first sealing and kept.
HMODULE Crypt32() {
  static HMODULE module = nullptr;
  if (module != nullptr) return module;
  char folder[MAX_PATH];
  UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH - 16) return nullptr;
  STRING path = STRING(folder) || "\\crypt32.dll";
  module = static_cast<HMODULE>(OSYS::LoadModule(path.Buffer));
  return module;
}

bool LoadCrypt32(CRYPT32* api) {
  HMODULE module = Crypt32();
  if (module == nullptr) return false;
  api->CreateContext = reinterpret_cast<CREATECONTEXT>(
      reinterpret_cast<void*>(GetProcAddress(module, "CertCreateCertificateContext")));
  api->FreeContext =
      reinterpret_cast<FREECONTEXT>(reinterpret_cast<void*>(GetProcAddress(module, "CertFreeCertificateContext")));
  api->ImportPublicKey =
      reinterpret_cast<IMPORTPUBLICKEY>(reinterpret_cast<void*>(GetProcAddress(module, "CryptImportPublicKeyInfo")));
  return api->CreateContext != nullptr && api->FreeContext != nullptr && api->ImportPublicKey != nullptr;
}

STRING Bytes(const void* bytes, DWORD length) {
  STRING s;
  s.Make(static_cast<int>(length), static_cast<const char*>(bytes));
  return s;
}

// The CryptoAPI gives integers least significant byte first; DER wants the
// most significant first.
STRING Reversed(const BYTE* bytes, DWORD length) {
  STRING s = Bytes(bytes, length);
  for (int i = 0, j = s.StrLen - 1; i < j; ++i, --j) {
    char t = s.Buffer[i];
    s.Buffer[i] = s.Buffer[j];
    s.Buffer[j] = t;
  }
  return s;
}

void Wipe(void* bytes, std::size_t size) {
  volatile auto* p = static_cast<volatile unsigned char*>(bytes);
  for (std::size_t i = 0; i < size; ++i) p[i] = 0;
}

// Everything one sealing holds, released in one place.
class SEALING {
 public:
  ~SEALING() {
    if (ContentKey != 0) CryptDestroyKey(ContentKey);
    if (RecipientKey != 0) CryptDestroyKey(RecipientKey);
    if (Provider != 0) CryptReleaseContext(Provider, 0);
    if (Certificate != nullptr) Api.FreeContext(Certificate);
  }
  CRYPT32 Api;
  PCCERT_CONTEXT Certificate = nullptr;
  HCRYPTPROV Provider = 0;
  HCRYPTKEY RecipientKey = 0;
  HCRYPTKEY ContentKey = 0;
};

bool Fail(const char* what) {
  LogPrintf("SealForCertificate: %s (%lu)\n", what, GetLastError());
  return false;
}

// PKCS #1 v1.5 encryption of the content key to the recipient's RSA key.
bool EncryptKeyToRecipient(SEALING* s, const BYTE* key, ENVELOPE* envelope) {
  DWORD length = ContentKeySize;
  if (!CryptEncrypt(s->RecipientKey, 0, TRUE, 0, nullptr, &length, 0)) return Fail("RSA size");
  STRING buffer;
  buffer.Make(static_cast<int>(length), nullptr);
  std::memcpy(buffer.Buffer, key, ContentKeySize);
  DWORD used = ContentKeySize;
  if (!CryptEncrypt(s->RecipientKey, 0, TRUE, 0, reinterpret_cast<BYTE*>(buffer.Buffer), &used, length))
    return Fail("RSA encryption");
  envelope->EncryptedKey = Reversed(reinterpret_cast<const BYTE*>(buffer.Buffer), used);
  return true;
}

// AES-256 in CBC mode with PKCS #7 padding (the CryptoAPI's own on the last
// block).
bool EncryptContent(SEALING* s, const BYTE* key, const BYTE* iv, const STRING& content, ENVELOPE* envelope) {
  struct {
    BLOBHEADER Header;
    DWORD Size;
    BYTE Key[ContentKeySize];
  } blob = {{PLAINTEXTKEYBLOB, CUR_BLOB_VERSION, 0, CALG_AES_256}, ContentKeySize, {}};
  std::memcpy(blob.Key, key, ContentKeySize);
  BOOL imported = CryptImportKey(s->Provider, reinterpret_cast<const BYTE*>(&blob), sizeof blob, 0, 0, &s->ContentKey);
  Wipe(&blob, sizeof blob);
  if (!imported) return Fail("AES key");
  DWORD mode = CRYPT_MODE_CBC;
  if (!CryptSetKeyParam(s->ContentKey, KP_MODE, reinterpret_cast<const BYTE*>(&mode), 0) ||
      !CryptSetKeyParam(s->ContentKey, KP_IV, iv, 0))
    return Fail("AES mode");
  DWORD capacity = static_cast<DWORD>(content.StrLen) + IvSize;
  STRING buffer;
  buffer.Make(static_cast<int>(capacity), nullptr);
  if (content.StrLen > 0) std::memcpy(buffer.Buffer, content.Buffer, static_cast<std::size_t>(content.StrLen));
  DWORD length = static_cast<DWORD>(content.StrLen);
  if (!CryptEncrypt(s->ContentKey, 0, TRUE, 0, reinterpret_cast<BYTE*>(buffer.Buffer), &length, capacity))
    return Fail("AES encryption");
  envelope->Ciphertext = Bytes(buffer.Buffer, length);
  Wipe(buffer.Buffer, capacity);
  return true;
}

}  // namespace

bool SealForCertificate(const STRING& certificate, const STRING& content, ENVELOPE* envelope) {
  SEALING s;
  if (!LoadCrypt32(&s.Api)) return Fail("crypt32 not loaded");
  s.Certificate = s.Api.CreateContext(Encoding, reinterpret_cast<const BYTE*>(certificate.Buffer),
                                      static_cast<DWORD>(certificate.StrLen));
  if (s.Certificate == nullptr) return Fail("not an X.509 certificate");
  CERT_INFO* info = s.Certificate->pCertInfo;
  if (std::strcmp(info->SubjectPublicKeyInfo.Algorithm.pszObjId, szOID_RSA_RSA) != 0)
    return Fail("the certificate's key is not an RSA key");
  if (!CryptAcquireContextA(&s.Provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT))
    return Fail("no RSA and AES provider");
  if (!s.Api.ImportPublicKey(s.Provider, Encoding, &info->SubjectPublicKeyInfo, &s.RecipientKey))
    return Fail("the certificate's key cannot be used");

  BYTE key[ContentKeySize], iv[IvSize];
  if (!CryptGenRandom(s.Provider, ContentKeySize, key) || !CryptGenRandom(s.Provider, IvSize, iv))
    return Fail("no random key");
  bool sealed = EncryptKeyToRecipient(&s, key, envelope) && EncryptContent(&s, key, iv, content, envelope);
  Wipe(key, sizeof key);
  if (!sealed) return false;
  envelope->Issuer = Bytes(info->Issuer.pbData, info->Issuer.cbData);
  envelope->Serial = Reversed(info->SerialNumber.pbData, info->SerialNumber.cbData);
  envelope->Iv = Bytes(iv, IvSize);
  return true;
}

}  // namespace CMS
