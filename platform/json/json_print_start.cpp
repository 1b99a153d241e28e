#include "json_print_start.hpp"

#include "json_escape.hpp"
#include "number_text.hpp"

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
            // The text the parse kept of a number that its double does not
            // say (a long integer, one beyond a double's range) is what the
            // file holds; else a number alone is short, and cJSON's own
            // print gives its exact form.
            if (const char *kept = kept_number_text(item)) return put(kept);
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
    // cJSON's escapes (json_escape.hpp).
    bool string(const char *s) {
        put("\"");
        for (const auto *p = reinterpret_cast<const unsigned char *>(s ? s : ""); *p && !full(); ++p) {
            if (kPlain[*p]) {
                out_.push_back(static_cast<char>(*p));
                continue;
            }
            char e[6];
            out_.append(e, escape_byte(*p, e));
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
