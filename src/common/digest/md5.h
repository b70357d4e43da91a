#pragma once
// MD5 digests (RFC 1321) as 32 lower-case hexadecimal digits, computed by the system's
// own library (OpenSSL on Linux, BCrypt on Windows): the sync engine compares files by them
// and the download list announces them.
#include <string>
#include <string_view>

namespace qx {

std::string Md5OfBytes(std::string_view bytes);

// The digest of a file's content, read in blocks so a file of any size costs one block of
// memory. Paths are Windows-form or host paths (see ResolveHostPath). Empty text for a
// missing or unreadable file, a folder or anything else that is not a regular file.
std::string Md5OfFile(const std::string& path);

}  // namespace qx
