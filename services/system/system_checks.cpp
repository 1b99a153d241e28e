// Attribute checks of the system node: switching jumbo frames off while an
// interface still carries a large MTU, and the prompt format.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/node_read.hpp"
#include "zex_syslog.h"
#include "zex_system.h"
#include "zexconfig_prompt.h"
#include "zexconfig_text.h"
#include "zexobject.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/mtu.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"
#include "internal.hpp"
#include "error_record.hpp"
#include "boundary.hpp"

// Names of tunnel and pw-class elements, bound by symbol name so that they
// never clash with the owning areas' typed declarations.

namespace {

// Decides whether a new jumbo-frame setting or prompt text is acceptable and puts the reason for a
// refusal into the error record. The jumbo check examines ports, port-channels, the lists in
// kListScans and the path-MTU minimum in that order and stops at the first obstacle. Within these
// scans 1 means go on, 0 refused and -1 a programming error; the exported function folds the last
// two into -1. The prompt check leaves parsing to ZEXconfig_prompt_parsing, then turns its code
// and the token it stopped at into a sentence through kPromptReasons.
constexpr const char *kJumboFn = "ZEXconfig_check_system_jumbo";
constexpr char kTooLarge[] = "check '%s': cannot disable jumbo-frames while any interface has MTU larger than default";
// Takes the standard MTU as a second argument; in kListScans only the pw-class row selects this
// form.
constexpr char kTooLargeWithLimit[] =
    "check '%s': cannot disable jumbo-frames while any interface has MTU larger than default(%d)";

// The attribute sits on a separate prototype because GCC does not accept it after the declarator
// of a function definition. It lets the compiler check the arguments from the fifth on against the
// format in the fourth.
bool refuse(ZEXobject_error_description *err, ZEXobject_error_placement place, int line, const char *format, ...)
    __attribute__((format(printf, 4, 5)));
bool refuse(ZEXobject_error_description *err, ZEXobject_error_placement place, int line, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    const zex::err::Written w = zex::err::vput(err, place, format, ap);
    va_end(ap);
    // A failed write is logged here as a null end pointer for the appended and replaced
    // placements. For ZEXobject_error_written nothing is logged, so a caller that cares has to
    // look at the result, as scan_list does for the message with the limit.
    if (!w && place != ZEXobject_error_written)
        zex::null_line(kJumboFn, line, place == ZEXobject_error_appended ? "(err)->end" : "err->end");
    return static_cast<bool>(w);
}

// The comparison is strict: an MTU equal to ZEXCONFIG_MTU_STANDARD passes and one byte more is
// refused.
bool too_large(uint32_t mtu) { return mtu > ZEXCONFIG_MTU_STANDARD; }

// Visits every element of a pointer list (ports or port-channels) in the
// iterator's order; visit() answers 1 to go on, 0 when it refused, -1 on a
// programming error, and the walk gives the first answer that is not 1.
template <typename Record, typename Visit>
int walk_iface_list(const void *list, Visit visit) {
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, list, nullptr, nullptr); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const auto *e = static_cast<const Record *>(ZEXobject_LIST_it_get_element(&it));
        // A list position without an element is passed over and does not end the walk, so later
        // elements are still examined.
        if (!e) continue;
        const int rc = visit(*e);
        if (rc != 1) return rc;
    }
    // Also the answer for an empty list, which therefore never stands in the way of the change.
    return 1;
}

int scan_ports(const ZEXconfig_root_t &r, ZEXobject_error_description *err) {
    return walk_iface_list<ZEXconfig_interfaces_port_t>(&r.interfaces.ports, [&](const ZEXconfig_interfaces_port_t &p) {
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        // The descriptor is made before the MTU is looked at, so a port whose index cannot be
        // converted stops the whole check with -1 even when its MTU is small. scan_trunks converts
        // only the port-channels it is about to refuse.
        if (ZEXconfig_iface_port_to_desc(p.idx, &d) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_iface_port_to_desc failed", kJumboFn);
            return -1;
        }
        if (!too_large(p.mtu)) return 1;
        refuse(err, ZEXobject_error_appended, __LINE__, kTooLarge, ZEXconfig_iface_stringize_desc_static(&d, 0));
        return 0;
    });
}

int scan_trunks(const ZEXconfig_root_t &r, ZEXobject_error_description *err) {
    return walk_iface_list<ZEXconfig_interfaces_trunk_t>(&r.interfaces.trunks, [&](const ZEXconfig_interfaces_trunk_t &t) {
        if (!too_large(t.mtu)) return 1;
        // A port-channel without a name fails as a port does: a log line, no message.
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        // The name goes into a local buffer that lives until refuse() has formatted it.
        char name[ZEXCONFIG_IFACE_NAME_SIZE] = "";
        if (ZEXconfig_iface_trunk_to_desc(t.idx, &d) != 0 || ZEXconfig_iface_stringize_desc(&d, 0, name, sizeof name) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_iface_trunk_to_desc failed", kJumboFn);
            return -1;
        }
        refuse(err, ZEXobject_error_written, __LINE__, kTooLarge, name);
        return 0;
    });
}

// The interface lists of other areas: an element counts while it is in use;
// it is named by its stored number plus one, or by the owner's name function.
struct ListScan {
    const void *(*locate)(const ZEXconfig_root_t &r);
    uint32_t (*mtu)(const void *);
    uint32_t (*number)(const void *);  // the stored number, or null when named
    const char *label;                 // "bridge", "tunnel gre", ...
    const char *(*name)(const void *);  // null: named by the number
    const char *name_expr;             // the programming-error text of a missing name
    ZEXobject_error_placement place;
    bool with_limit;                   // the message ends with the standard MTU
};

// The caller must pass an element that really is a T, since the cast from void is unchecked; each
// row of kListScans therefore has to pair its locate function with accessors of the same record
// type.
template <class T>
uint32_t mtu_field(const void *e) { return static_cast<const T *>(e)->mtu; }
template <class T>
uint32_t idx_field(const void *e) { return static_cast<const T *>(e)->idx; }
template <class T>
uint32_t index_field(const void *e) { return static_cast<const T *>(e)->index; }
// Gives the getter the exact signature that ListScan::name asks for.
const char *pw_class_name(const void *e) { return ZEXconfig_mpls_l2vpn_pw_class_name_get(e); }

using Root = ZEXconfig_root_t;
// The order of the rows decides which interface is reported when several are too large: a bridge
// comes before any tunnel, and a pw-class comes last. The lambdas capture nothing, so they convert
// to plain function pointers and the table can be constexpr.
constexpr ListScan kListScans[] = {
    {[](const Root &r) -> const void * { return &r.bridges; }, mtu_field<ZEXconfig_bridge_t>, idx_field<ZEXconfig_bridge_t>,
     "bridge", nullptr, nullptr, ZEXobject_error_written, false},
    {[](const Root &r) -> const void * { return &r.tunnels.gres; }, mtu_field<ZEXconfig_tunnels_gre_t>,
     idx_field<ZEXconfig_tunnels_gre_t>, "tunnel gre", nullptr, nullptr, ZEXobject_error_written, false},
    {[](const Root &r) -> const void * { return &r.tunnels.ip4ip4s; }, mtu_field<ZEXconfig_tunnels_ip4ip4_t>,
     idx_field<ZEXconfig_tunnels_ip4ip4_t>, "tunnel ip4ip4", nullptr, nullptr, ZEXobject_error_written, false},
    {[](const Root &r) -> const void * { return &r.tunnels.l2tpv3s; }, mtu_field<ZEXconfig_tunnels_l2tpv3_t>,
     idx_field<ZEXconfig_tunnels_l2tpv3_t>, "tunnel l2tpv3", nullptr, nullptr, ZEXobject_error_written, false},
    {[](const Root &r) -> const void * { return &r.tunnels.vtis; }, mtu_field<ZEXconfig_tunnels_vti_t>,
     idx_field<ZEXconfig_tunnels_vti_t>, "tunnel vti", nullptr, nullptr, ZEXobject_error_replaces, false},
    {[](const Root &r) -> const void * { return &r.tunnels.lts; }, mtu_field<ZEXconfig_tunnels_lt_t>,
     index_field<ZEXconfig_tunnels_lt_t>, "tunnel lt", nullptr, nullptr, ZEXobject_error_written, false},
    {[](const Root &r) -> const void * { return &r.tunnels.l2tps; }, mtu_field<ZEXconfig_tunnels_l2tp_t>,
     idx_field<ZEXconfig_tunnels_l2tp_t>, "tunnel l2tp", nullptr, nullptr, ZEXobject_error_written, false},
    {[](const Root &r) -> const void * { return &r.tunnels.pptps; }, mtu_field<ZEXconfig_tunnels_pptp_t>,
     index_field<ZEXconfig_tunnels_pptp_t>, "tunnel pptp", nullptr, nullptr, ZEXobject_error_written, false},
    {[](const Root &r) -> const void * { return &r.tunnels.pppoes; }, mtu_field<ZEXconfig_tunnels_pppoe_t>, nullptr, "tunnel",
     ZEXconfig_tunnels_pppoe_name_get, "pppoe_name", ZEXobject_error_written, false},
    {[](const Root &r) -> const void * { return &r.mpls.l2vpn.pw_classes; }, mtu_field<ZEXconfig_mpls_l2vpn_pw_class_t>, nullptr,
     "mpls l2vpn pw-class", pw_class_name, "name", ZEXobject_error_written, true},
};

int scan_list(const ZEXconfig_root_t &r, const ListScan &s, ZEXobject_error_description *err) {
    int rc = 1;
    // The callback answers true to go on and false to stop. The outcome travels in rc, which stays
    // 1 when no element objects or the list is empty.
    zex::core::for_each_element(s.locate(r), false, [&](const void *e, uint32_t, ZEXobject_name_get_fn) {
        std::string label = std::string(s.label) + " ";
        if (s.name) {
            const char *name = s.name(e);
            // The name is required before the MTU is tested, so a nameless element ends the scan
            // with -1 even if its MTU would have passed.
            if (!zex::given(
                    kJumboFn, __LINE__, {{name, s.name_expr}})) {
                rc = -1;
                return false;
            }
            label += name;
        }
        if (!too_large(s.mtu(e))) return true;
        // Stored numbers start at 0 and shown ones at 1, so a bridge stored as 0 appears as
        // "bridge 1". The sum is done in 64 bits: 4294967295 becomes 4294967296 and does not wrap
        // to 0.
        if (!s.name) label += std::to_string(static_cast<unsigned long long>(s.number(e)) + 1);
        // Set before the message is written, so the refusal stands even if the text cannot be
        // stored.
        rc = 0;
        if (!s.with_limit) refuse(err, s.place, __LINE__, kTooLarge, label.c_str());
        else if (!refuse(err, s.place, __LINE__, kTooLargeWithLimit, label.c_str(), ZEXCONFIG_MTU_STANDARD))
            ZEX_LOG_ERR("<%s> ZEXconfig_snprintf() failed", kJumboFn);
        return false;
    });
    return rc;
}

// Whether switching jumbo frames off leaves every examined MTU at most
// standard: 1, or 0 when refused (the reason in err), -1 on a programming error.
int jumbo_off_allowed(const ZEXconfig_root_t &r, ZEXobject_error_description *err) {
    // Ports and port-channels come first, through their own functions, because their names are
    // built from interface descriptors and not from a label and number.
    for (int (*scan)(const ZEXconfig_root_t &, ZEXobject_error_description *) : {scan_ports, scan_trunks}) {
        const int rc = scan(r, err);
        if (rc != 1) return rc;
    }
    for (const ListScan &s : kListScans) {
        const int rc = scan_list(r, s, err);
        if (rc != 1) return rc;
    }
    // The path-MTU minimum is a single setting and not a list, so it is tested directly once no
    // interface has objected.
    if (too_large(r.system.inet_options.pmtu_min)) {
        refuse(err, ZEXobject_error_written, __LINE__,
              "check \"ip path-mtu-discovery min-mtu\": can not disable jumbo frames while min-mtu "
              "path-mtu-discovery is larger than default");
        return 0;
    }
    return 1;
}

// ---- prompt ------------------------------------------------------------------------------

using Token = ZEXconfig_prompt_token_t;

// Holds references to the text and the token, so both must outlive it. The index of at() is 64
// bits wide so that sums such as p + 1 cannot wrap, and a position past the end gives a null
// character.
struct PromptError {
    const std::string &text;
    const Token &token;
    uint32_t p;
    const char *tag;
    char at(uint64_t i) const { return i < text.size() ? text[i] : '\0'; }
};

// Text that does not fit is cut to ZEXOBJECT_ERROR_TEXT_SIZE - 1 characters, and a formatting
// failure gives an empty string.
__attribute__((format(printf, 1, 2))) std::string format(const char *fmt, ...) {
    char buf[ZEXOBJECT_ERROR_TEXT_SIZE];
    va_list ap;
    va_start(ap, fmt);
    const int n = vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return n < 0 ? std::string() : std::string(buf);
}

struct PromptReason {
    int code;
    std::string (*text)(const PromptError &e);
};
// Maps each parser code from -2 to -10 to its sentence. The builders read different positions: -3
// the character after p, -5 and -6 the one at p, -8 the one just behind the token, and -9 the one
// at its start.
constexpr PromptReason kPromptReasons[] = {
    {-2, [](const PromptError &) { return format("prompt must be shorter than %d characters", ZEXCONFIG_PROMPT_MAX_LEN); }},
    {-3, [](const PromptError &e) { return format("some figure should follow tag '%s', but there's '%c'", e.tag, e.at(e.p + 1ull)); }},
    {-4,
     [](const PromptError &e) {
         return format("some VRRP %s number must follow tag '%s'",
                       e.token.kind == ZEXconfig_prompt_tag_vrrp_group ? "group" : "instance", e.tag);
     }},
    {-5, [](const PromptError &e) { return format("invalid tag '%%%c'", e.at(e.p)); }},
    {-6, [](const PromptError &e) { return format("invalid tag '\\%c'", e.at(e.p)); }},
    {-7, [](const PromptError &e) { return format("VRF name is too long '%.*s'", ZEXCONFIG_PROMPT_VRF_SIZE - 1, e.token.vrf); }},
    {-8,
     [](const PromptError &e) {
         return format("token must end with '%%', but there's '%c'", e.at(static_cast<uint64_t>(e.token.start) + e.token.length));
     }},
    {-9, [](const PromptError &e) { return format("after alignment specifier must be number, but there's '%c'", e.at(e.token.start)); }},
    {-10,
     [](const PromptError &) {
         return format("alignment specifier must be less than or equal to %d", ZEXCONFIG_PROMPT_MAX_ALIGN);
     }},
};

// The position of the character the parser stopped at, counted from the
// token's start past its percent sign, flag, alignment, tag and number.
uint32_t stop_position(const Token &t) {
    // With start 4, flag 0, first 12, second 0 and a kind other than the VRRP group, this gives 4
    // + 1 = 5, and the two digits of 12 plus one more move it to 8. A first or second of zero adds
    // nothing.
    uint32_t p = t.start + 1 + t.flag + (t.kind == ZEXconfig_prompt_tag_vrrp_group ? 1 : 0);
    if (t.first) p += static_cast<uint32_t>(math_get_number_digits(t.first)) + 1;
    if (t.second) p += static_cast<uint32_t>(math_get_number_digits(t.second));
    return p;
}

}  // namespace

extern "C" {

int ZEXconfig_check_system_jumbo(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    // Within the lambda __func__ would name the call operator, so the log lines there use
    // kJumboFn.
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given(kJumboFn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        // A value is off when its first byte is 0. Without a value, size 0 counts as off, while a
        // null pointer with another size does not and so skips the MTU scans.
        const bool turning_off = ptr ? *static_cast<const uint8_t *>(ptr) == 0 : size == 0;
        if (turning_off && jumbo_off_allowed(*static_cast<const ZEXconfig_root_t *>(root), err) != 1) return -1;
        // Reached by each accepted change, on as well as off, when the flag is set. The text
        // begins with "%SYS-W-EVENT: ".
        if (SYSLOG_flag_get(SYSLOG_MODULE_SYS, 0))
            SYSLOG_message(LOG_WARNING, "%%%s-%s-%s: WARNING!!! Changes of Jumbo frames will be applying after reboot hardware",
                           "SYS", "W", "EVENT");
        return 0;
    });
}

int ZEXconfig_check_system_prompt(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // An answer of 1 means the arguments are usable and the check goes on; another answer is
        // already the final result.
        if (const int go = zex::system::value_args("ZEXconfig_check_system_prompt", __LINE__, root, o, ptr, size, err); go != 1) return go;
        const auto *value = static_cast<const char *>(ptr);
        // The read is bounded by size, so the value need not end in a null byte; the copy gives
        // the parser a terminated string.
        const std::string text(value, strnlen(value, size));

        ZEXconfig_prompt_result_t *parsed = nullptr;
        const int rc = ZEXconfig_prompt_parsing(text.c_str(), &parsed);
        // Takes over the parser's block at once, so each return below releases it with free().
        const std::unique_ptr<ZEXconfig_prompt_result_t, void (*)(void *)> block(parsed, free);
        if (block && rc == 0) return 0;
        // Code 0 accepts the prompt even without a block, and -1 is passed on without a message.
        // Only the other codes go on to be explained.
        if (rc == 0 || rc == -1) return rc;

        // Without a block there is no token to name: an empty one stands in.
        static constexpr Token kNone{};
        // The index is held to ZEXCONFIG_PROMPT_MAX_LEN - 1, whatever position the parser left in
        // current.
        const Token &token = block ? block->token[std::min<uint32_t>(block->current, ZEXCONFIG_PROMPT_MAX_LEN - 1)] : kNone;
        const char *tag = ZEXconfig_prompt_tag_stringize(token.kind);
        // A kind without a text is shown as ".", so that %s never receives a null pointer.
        const PromptError e{text, token, block ? stop_position(token) : 0, tag ? tag : "."};
        // Stays in place for a code that has no row in kPromptReasons.
        std::string reason = "invalid error";
        for (const PromptReason &r : kPromptReasons)
            if (r.code == rc) reason = r.text(e);
        zex::err::write_at_end(err, "check format prompt '%s': %s", text.c_str(), reason.c_str());
        return -1;
    });
}

}  // extern "C"
