#include "json_print_start.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace zex::json {

namespace {

// Writes the text as cJSON_PrintUnformatted would, until it holds one
// character more than is kept (which tells that "..." follows).
class Start {
public:
    explicit Start(size_t keep) : limit_(keep + 1) {}

    bool full() const { return out_.size() >= limit_; }
    const std::string &text() const { return out_; }

    // False when cJSON would not print the value.
    bool value(const cJSON *item) {
        switch (item->type & 0xFF) {
        case cJSON_NULL: return put("null");
        case cJSON_False: return put("false");
        case cJSON_True: return put("true");
        case cJSON_Number: {
            // A number alone is short: cJSON's own print gives its exact form.
            const std::unique_ptr<char, decltype(&free)> n(cJSON_PrintUnformatted(item), &free);
            return n && put(n.get());
        }
        case cJSON_Raw: return item->valuestring && put(item->valuestring);
        case cJSON_String: return string(item->valuestring);
        case cJSON_Array:
        case cJSON_Object: {
            const bool object = (item->type & 0xFF) == cJSON_Object;
            put(object ? "{" : "[");
            for (const cJSON *c = item->child; c && !full(); c = c->next) {
                if (c != item->child) put(",");
                if (object && !(string(c->string) && put(":"))) return false;
                if (!value(c)) return false;
            }
            return put(object ? "}" : "]");
        }
        default: return false;
        }
    }

private:
    bool put(const char *s) {
        for (; *s && !full(); ++s) out_.push_back(*s);
        return true;
    }
    // cJSON's escapes: the quote, the backslash, the five named controls and
    // \u00xx for the other bytes below 32; every other byte as it is.
    bool string(const char *s) {
        put("\"");
        for (const auto *p = reinterpret_cast<const unsigned char *>(s ? s : ""); *p && !full(); ++p) {
            switch (*p) {
            case '"': put("\\\""); break;
            case '\\': put("\\\\"); break;
            case '\b': put("\\b"); break;
            case '\f': put("\\f"); break;
            case '\n': put("\\n"); break;
            case '\r': put("\\r"); break;
            case '\t': put("\\t"); break;
            default:
                if (*p < 32) {
                    char u[8];
                    snprintf(u, sizeof u, "\\u%04x", *p);
                    put(u);
                } else {
                    out_.push_back(static_cast<char>(*p));
                }
            }
        }
        return put("\"");
    }

    const size_t limit_;
    std::string out_;
};

}  // namespace

std::string print_start(const cJSON *item, size_t keep) {
    if (!item) return "?";
    Start start(keep);
    if (!start.value(item)) return "?";
    if (!start.full()) return start.text();
    return start.text().substr(0, keep) + "...";
}

}  // namespace zex::json
