// Base64 and HMAC-SHA256 for the requests to outside services (OpenSSL underneath).
#pragma once

#include <optional>
#include <string>

namespace crypto {

std::string base64Encode(const std::string& bytes);
// Standard alphabet with padding; nullopt for text that is not Base64.
std::optional<std::string> base64Decode(const std::string& text);
// Lower-case hexadecimal HMAC-SHA256 of `message` under `key`.
std::string hmacSha256Hex(const std::string& key, const std::string& message);

}  // namespace crypto
