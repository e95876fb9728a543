#pragma once

// Peers for tests of the HTTP client on 127.0.0.1: a listener that never answers, a self-signed
// certificate for HTTPS servers, and the game-ads stand-in serving HTTPS with it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "platform/backend/GameAdsStandIn.h"
#include "tests/support/TempFolder.h"

// Accepts connections in the kernel's backlog and never reads or answers.
class SilentListener {
  public:
    SilentListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 8);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(fd_); }
    int port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// A self-signed certificate for 127.0.0.1, written as PEM for the client's trust list.
struct Certificate {
    Certificate() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        X509_sign(cert, key, EVP_sha256());
    }
    ~Certificate() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    std::string WritePem(const TempFolder& dir) const {
        const std::string path = dir.File("ca.pem");
        FILE* out = std::fopen(path.c_str(), "w");
        PEM_write_X509(out, cert);
        std::fclose(out);
        return path;
    }

    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

// The game-ads stand-in serving HTTPS with the certificate, whose PEM files are written into dir.
inline engine::GameAdsServer::Options HttpsStandIn(const Certificate& certificate, const TempFolder& dir) {
    engine::GameAdsServer::Options options;
    options.certFile = dir.File("server-cert.pem");
    options.keyFile = dir.File("server-key.pem");
    FILE* out = std::fopen(options.certFile.c_str(), "w");
    PEM_write_X509(out, certificate.cert);
    std::fclose(out);
    out = std::fopen(options.keyFile.c_str(), "w");
    PEM_write_PrivateKey(out, certificate.key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    return options;
}
