/*
 * Wraps OpenSSL's block Base64 calls and its one-shot HMAC in functions that take and return
 * std::string, used as a byte container. Each function is independent and keeps no state between
 * calls. The wrappers do the buffer sizing and padding arithmetic that the C interface leaves to
 * its caller.
 */
#include "Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cctype>

namespace crypto {

std::string base64Encode(const std::string& bytes) {
    // Four characters for every started group of three bytes: 4 bytes give 8 characters.
    // EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

std::optional<std::string> base64Decode(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Padding counts only in the last two places, and in the second-last only if another '='
        // follows: "QQ==" passes, "Q===" and "QQ=A" do not.
        const bool pad = c == '=' && i + 2 >= text.size() && (i + 1 == text.size() || text.back() == '=');
        if (!(isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || pad)) return std::nullopt;
    }
    std::string out(3 * (text.size() / 4), '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    size_t len = static_cast<size_t>(n);
    // EVP_DecodeBlock counts the padding as decoded zero bytes.
    if (!text.empty() && text.back() == '=') --len;
    // "QQ==" decodes to three bytes, and the two subtractions leave the single byte "A".
    if (text.size() > 1 && text[text.size() - 2] == '=') --len;
    out.resize(len);
    return out;
}

std::string hmacSha256Hex(const std::string& key, const std::string& message) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), mac, &len);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        // High half first, so byte 0xAF becomes "af"; the 32-byte digest yields 64 characters.
        out += hex[mac[i] >> 4];
        out += hex[mac[i] & 15];
    }
    return out;
}

}  // namespace crypto
