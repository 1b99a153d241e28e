/*
 * Translates between interface descriptors and the other ways an interface is named: pseudowire
 * names, process-wide ifindex numbers and typed configuration records. Records are resolved
 * through a table keyed by the type in their header, which says how to read the payload and which
 * converter to call. Ifindexes come from one mutex-guarded list that both lookup directions share,
 * so a number means something only after a descriptor has been registered. The port-channel check
 * instead reads a configuration root by fixed byte offsets.
 */
#include <cstring>
#include <mutex>
#include <vector>

#include "error_record.hpp"
#include "zexconfig_iface.h"
#include "boundary.hpp"

namespace {

using Desc = ZEXconfig_iface_desc_t;

// How the payload after the header is read. Only index_byte and desc change the read; index and
// number both load four bytes, and any shift from a number to an index is left to the row's
// converter.
enum class Field { index, index_byte, number, desc };

struct RecordKind {
    uint32_t type_id;
    Field field;
    int (*to_desc)(uint32_t, Desc *);
};

// Modem numbers start at 1 and indexes at 0, so number 1 becomes index 0. Zero is refused first,
// since subtracting from it would wrap to 4294967295.
int modem_number_to_desc(uint32_t number, Desc *d) {
    return number >= 1 ? ZEXconfig_iface_modem_to_desc(number - 1, d) : -1;
}

// Type ids must stay unique, because the lookup acts on the first match. Rows with Field::desc
// have no converter and must be handled before to_desc is called.
const RecordKind kRecords[] = {
    {57, Field::index, ZEXconfig_iface_port_to_desc},
    {55, Field::index, ZEXconfig_iface_trunk_to_desc},
    {81, Field::index, ZEXconfig_iface_e1_link_to_desc},
    {83, Field::index, ZEXconfig_iface_multilink_to_desc},
    {151, Field::index, ZEXconfig_iface_bridge_to_desc},
    {93, Field::index, ZEXconfig_iface_l2tpv3_to_desc},
    {95, Field::index, ZEXconfig_iface_l2tp_to_desc},
    {97, Field::index, ZEXconfig_iface_gre_to_desc},
    {99, Field::index, ZEXconfig_iface_ip4ip4_to_desc},
    {101, Field::index, ZEXconfig_iface_vti_to_desc},
    {103, Field::index, ZEXconfig_iface_lt_to_desc},
    {105, Field::index, ZEXconfig_iface_pptp_to_desc},
    {107, Field::index, ZEXconfig_iface_pppoe_to_desc},
    {109, Field::index, ZEXconfig_iface_openvpn_to_desc},
    {113, Field::index, ZEXconfig_iface_wireguard_to_desc},
    {117, Field::index, ZEXconfig_iface_softgre_to_desc},
    {53, Field::index_byte, ZEXconfig_iface_loopback_to_desc},
    {87, Field::number, modem_number_to_desc},
    {34, Field::number, ZEXconfig_iface_vlan_to_desc},
    {72, Field::desc, nullptr},
    {74, Field::desc, nullptr},
    {119, Field::desc, nullptr},
};

constexpr size_t kHeader = sizeof(ZEXobject_header_t);
constexpr size_t kPortSlots = 9 + 65;         // root offset of the first port slot
constexpr size_t kChannelGroup = 502;         // port record offset of "channel_group"
// The group value that means the port belongs to no port-channel.
constexpr uint32_t kNoChannelGroup = 61;

// Copies through memcpy because offsets such as 74 and 502 are not multiples of four, and a direct
// uint32_t read there could be misaligned.
uint32_t u32_at(const void *p, size_t off) {
    uint32_t v;
    memcpy(&v, static_cast<const uint8_t *>(p) + off, sizeof v);
    return v;
}

// Entries are appended and never removed or reordered; doing either would change what ifindexes
// already handed out refer to.
struct Ifindexes {
    std::mutex lock;
    std::vector<Desc> descs;  // ifindex i names descs[i - 1]
};
// A function-local static is built on first use, and the language makes that safe when several
// threads arrive at once.
Ifindexes &ifindexes() {
    static Ifindexes t;
    return t;
}

}  // namespace

extern "C" {

int ZEXconfig_iface_pw_name_to_desc(const char *name, ZEXconfig_iface_desc_t *desc) {
    Desc d;
    // Parses into a local, so the caller's descriptor is untouched when the name is no pseudowire.
    if (ZEXconfig_iface_parse_desc_try(name, &d) != 0 || !(ZEXconfig_iface_desc_is_pw(&d) || ZEXconfig_iface_desc_is_dypw(&d)))
        return -1;
    if (!desc) return -1;
    *desc = d;
    return 0;
}

int ZEXconfig_iface_desc_to_pw_name(const ZEXconfig_iface_desc_t *desc, int, char *buffer, size_t size) {
    if (!buffer || size == 0) return -1;
    // Emptied before the kind test, so a refused descriptor leaves an empty string and not old
    // text.
    buffer[0] = '\0';
    if (!(ZEXconfig_iface_desc_is_pw(desc) || ZEXconfig_iface_desc_is_dypw(desc))) return -1;
    return ZEXconfig_iface_stringize_desc(desc, 0, buffer, size);
}

int ZEXconfig_iface_desc_to_ifindex(const ZEXconfig_iface_desc_t *desc) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!ZEXconfig_iface_desc_is_valid(desc)) return -1;
        Ifindexes &t = ifindexes();
        // Held across both search and append; otherwise two threads could register one descriptor
        // under two numbers.
        std::lock_guard<std::mutex> g(t.lock);
        for (size_t i = 0; i < t.descs.size(); ++i)
            if (memcmp(&t.descs[i], desc, sizeof *desc) == 0) return static_cast<int>(i + 1);
        // Keeps the result within a positive int: the last number given is 2147483646. The search
        // comes first, so known descriptors still resolve when the list is full.
        if (t.descs.size() >= 0x7FFFFFFE) return -1;
        t.descs.push_back(*desc);
        return static_cast<int>(t.descs.size());
    });
}

int ZEXconfig_iface_ifindex_to_desc(uint32_t ifindex, ZEXconfig_iface_desc_t *desc) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!desc) return -1;
        Ifindexes &t = ifindexes();
        std::lock_guard<std::mutex> g(t.lock);
        // Zero is tested separately because ifindex - 1 would wrap.
        if (ifindex < 1 || ifindex > t.descs.size()) return -1;
        *desc = t.descs[ifindex - 1];
        return 0;
    });
}

int ZEXconfig_iface_to_desc(const void *record, ZEXconfig_iface_desc_t *desc) {
    if (!record || !desc) return -1;
    const uint32_t type = static_cast<const ZEXobject_header_t *>(record)->type;
    for (const auto &k : kRecords) {
        if (k.type_id != type) continue;
        if (k.field == Field::desc) {
            Desc d;
            memcpy(&d, static_cast<const uint8_t *>(record) + kHeader, sizeof d);
            // An embedded descriptor is data from the record, so it is checked before the output
            // is written.
            if (!ZEXconfig_iface_desc_is_valid(&d)) return -1;
            *desc = d;
            return 0;
        }
        // The byte form must not load four bytes, or the neighbouring bytes would become part of
        // the index.
        uint32_t v = k.field == Field::index_byte ? static_cast<const uint8_t *>(record)[kHeader]
                                                  : u32_at(record, kHeader);
        return k.to_desc(v, desc) == 0 ? 0 : -1;
    }
    return -1;
}

// Returns 1 when the port is in a port-channel, 0 when it isn't or the descriptor names no port,
// and -1 for a null root or descriptor. A message is appended only with 1.
int ZEXconfig_interface_is_in_port_channel(const void *root, const ZEXconfig_iface_desc_t *desc,
                                           ZEXobject_error_description *err) {
    if (!root || !desc) return -1;
    int idx = ZEXconfig_iface_desc_to_port(desc);
    if (idx < 0) return 0;
    // Slots are four bytes apart: port index 3 is read at 74 + 12 = 86. The value is the port
    // record's address held in 32 bits, and zero means no record.
    uint32_t slot = u32_at(root, kPortSlots + 4 * static_cast<size_t>(idx));
    const auto *port = reinterpret_cast<const uint8_t *>(static_cast<uintptr_t>(slot));
    if (!port) return 0;
    uint32_t group = u32_at(port, kChannelGroup);
    if (group == kNoChannelGroup) return 0;
    zex::err::append(err, "interface '%s' is used in port-channel %u", ZEXconfig_iface_stringize_desc_static(desc, 0), group);
    return 1;
}

}  // extern "C"
