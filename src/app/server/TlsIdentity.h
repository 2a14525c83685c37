#pragma once
// The server's TLS certificate and key. Either files the operator gives, or a self-signed certificate
// for localhost / 127.0.0.1 / ::1 made on first use and kept in the data folder, so the game can be
// pointed at it as its CA file.
#include <filesystem>
#include <string>

namespace mew::server {

struct TlsIdentity {
    std::filesystem::path certFile;
    std::filesystem::path keyFile;

    // Uses <dataDir>/tls/cert.pem and key.pem, generating them when either is missing.
    static bool EnsureSelfSigned(const std::filesystem::path& dataDir, TlsIdentity* out, std::string* error);
};

// The text of the oldest error OpenSSL has queued on this thread (taking it off the queue).
std::string OpenSslError();

} // namespace mew::server
