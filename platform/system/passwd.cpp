// Password history of local users. Clear texts are compared through crypt(3),
// loaded on first use so that processes that never check a clear text do not
// need the crypt library.
#include "zex_system.h"

#include <dlfcn.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "zex_syslog.h"
#include "boundary.hpp"

namespace {

std::map<std::string, std::vector<std::string>> &history() {
    static std::map<std::string, std::vector<std::string>> h;
    return h;
}

// crypt_rn (text, setting, data, size): the reentrant form of libcrypt.
using CryptRn = char *(*)(const char *, const char *, void *, int);
constexpr int kCryptDataSize = 32768;  // at least sizeof(struct crypt_data)

CryptRn crypt_fn() {
    static CryptRn fn = [] {
        void *lib = dlopen("libcrypt.so.1", RTLD_NOW | RTLD_LOCAL);
        return lib ? reinterpret_cast<CryptRn>(dlsym(lib, "crypt_rn")) : nullptr;
    }();
    return fn;
}

}  // namespace

extern "C" {

int passwd_check_old_pass(const char *user, const char *password, int is_crypt) {
    return zex::boundary(__func__, 1, [&]() -> int {
        if (!user || !password) return 0;
        auto it = history().find(user);
        if (it == history().end()) return 0;
        if (is_crypt) {
            for (const std::string &entry : it->second)
                if (entry == password) return 1;
            return 0;
        }
        CryptRn fn = crypt_fn();
        if (!fn) {
            ZEX_LOG_ERR("<%s> crypt is not available", "passwd_check_old_pass");
            return 0;
        }
        auto data = std::make_unique<char[]>(kCryptDataSize);
        for (const std::string &entry : it->second) {
            const char *hashed = fn(password, entry.c_str(), data.get(), kCryptDataSize);
            if (hashed && hashed[0] != '*' && entry == hashed) return 1;
        }
        return 0;
    });
}

int passwd_history_set(const char *user, const char *const *crypt_texts, size_t count) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!user || (count && !crypt_texts)) return -1;
        std::vector<std::string> entries;
        for (size_t i = 0; i < count; ++i) {
            if (!crypt_texts[i]) return -1;
            entries.emplace_back(crypt_texts[i]);
        }
        if (entries.empty())
            history().erase(user);
        else
            history()[user] = std::move(entries);
        return 0;
    });
}

void passwd_history_reset(void) { history().clear(); }

}  // extern "C"
