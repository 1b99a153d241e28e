/*
 * Interface descriptors: the 9-byte value that names any interface of the
 * router by kind, unit, slot, two VLAN ids and a number.
 *
 * Kinds (the first byte) and their text forms.  Form 0 is "<word> <id>" and
 * keys every interface list and JSON value; form 1 is "<short> <id>" and
 * serves messages.  Parse accepts both words.  Every id is written in
 * decimal without leading zeros, so form 0 is canonical: a name parses back
 * to one descriptor and one descriptor prints as one name.
 *
 *   kind  word (form 0)               short (form 1)  id         fields
 *   0     gigabitethernet             gi    U/S/N                unit, slot, number
 *   1     tengigabitethernet          te    U/S/N
 *   2     twentyfivegigabitethernet   twe   U/S/N
 *   3     fortygigabitethernet        fo    U/S/N
 *   4     fiftygigabitethernet        fi    U/S/N
 *   5     hundredgigabitethernet      hu    U/S/N
 *   6     oob                         oob   U/S/N     (out-of-band management port)
 *   7     hostport                    hp    U/S/N     (host port)
 *   8     hostport-channel            hpc   N 1-60    (port-channel of host ports)
 *   9     port-channel                po    N 1-60    unit = (N - 1) / 12
 *   10    vlan                        vl    N 1-4094
 *   11-17 sub-interface of kinds 0-6  (parent word)  U/S/N.V   vlan1 = V
 *   18    sub-interface of kind 9     po    N.V
 *   19    sub-interface of kind 34    sgre  N.V
 *   20    sub-interface of kind 33    gre   N.V
 *   21-27 Q-in-Q of kinds 0-6         (parent word)  U/S/N.V.W vlan1 = V, vlan2 = W
 *   28    Q-in-Q of kind 9            po    N.V.W
 *   29 vti, 30 loopback (lo), 31 l2tp, 32 l2tpv3, 33 gre, 34 softgre (sgre),
 *   35 ip4ip4, 36 lt, 37 pptp, 38 pppoe, 39 openvpn (ovpn), 40 wireguard (wg),
 *   41 bridge (br), 42 serial (se), 44 multilink (ml), 48 modem (mdm):
 *         "<word> N", N = list index + 1.
 *   45 pw, 46 dypw  "pw 10.0.0.1 100": pseudowire neighbour and id (see below)
 *   43    e1                          e1    U/S       E1 link; unit 1-4, slot 0-12
 *   The other kind values (47, 49 and above) name no interface.
 *
 * Examples: "gigabitethernet 1/0/1", "tengigabitethernet 1/0/1.5",
 * "gigabitethernet 1/0/3.10.20", "port-channel 1", "port-channel 1.100",
 * "gre 1", "gre 1.5", "bridge 2", "e1 1/0"; form 1: "gi 1/0/1", "po 1".
 *
 * Unused fields hold their none value (VLAN ids 4095, unit/slot/number 0).
 * Unit 0 means unspecified.  A port or E1 link always carries its unit; a
 * port-channel's unit follows from its number (unit u owns numbers 12u+1 ..
 * 12u+12, so numbers 1-12 belong to no unit).
 *
 * Results: 0 success / -1 failure; index conversions give the index or -1;
 * predicates nonzero for true (a null descriptor is false).
 *
 * Threads: may be called from several threads at once while no thread sets
 * the port layout or unit support (process-wide and unguarded) and module
 * 38's debug log is off (a refused name is logged there); the _static texts
 * and units sets are per thread.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_IFACE_H
#define ZEX_PLATFORM_ZEXCONFIG_IFACE_H

#include <stddef.h>
#include <stdint.h>

#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

typedef struct ZEX_PACKED ZEXconfig_iface_desc {
    union {
        uint8_t type;       /* the kind; 0xFF none */
        uint8_t kind;
    };
    uint8_t unit;           /* 0 unspecified, 1-4 */
    uint8_t slot;
    uint16_t vlan1;         /* 4095 none */
    uint16_t vlan2;         /* 4095 none */
    uint16_t number;
} ZEXconfig_iface_desc_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_iface_desc_t) == 9, "interface descriptor is 9 bytes");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_iface_desc_t, vlan1) == 3, "vlan1 at 3");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_iface_desc_t, vlan2) == 5, "vlan2 at 5");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_iface_desc_t, number) == 7, "number at 7");

#define ZEXCONFIG_IFACE_KIND_NONE 0xFF
#define ZEXCONFIG_IFACE_VLAN_NONE 4095
#define ZEXCONFIG_IFACE_NAME_SIZE 48
#define ZEXCONFIG_IFACE_DESC_NONE_INIT {{ZEXCONFIG_IFACE_KIND_NONE}, 0, 0, 4095, 4095, 0}

/* The none descriptor {0xFF, 0, 0, 4095, 4095, 0}. */
extern const ZEXconfig_iface_desc_t ZEXconfig_iface_desc_none;
void ZEXconfig_iface_desc_init(ZEXconfig_iface_desc_t *desc);

enum ZEXconfig_iface_kind {
    ZEXconfig_iface_kind_gi = 0,
    ZEXconfig_iface_kind_te = 1,
    ZEXconfig_iface_kind_twe = 2,
    ZEXconfig_iface_kind_fo = 3,
    ZEXconfig_iface_kind_fi = 4,
    ZEXconfig_iface_kind_hu = 5,
    ZEXconfig_iface_kind_oob = 6,
    ZEXconfig_iface_kind_hp = 7,
    ZEXconfig_iface_kind_hp_channel = 8,
    ZEXconfig_iface_kind_port_channel = 9,
    ZEXconfig_iface_kind_vlan = 10,
    ZEXconfig_iface_kind_port_sub = 11,       /* 11-17 */
    ZEXconfig_iface_kind_trunk_sub = 18,
    ZEXconfig_iface_kind_softgre_sub = 19,
    ZEXconfig_iface_kind_gre_sub = 20,
    ZEXconfig_iface_kind_port_qinq = 21,      /* 21-27 */
    ZEXconfig_iface_kind_trunk_qinq = 28,
    ZEXconfig_iface_kind_vti = 29,
    ZEXconfig_iface_kind_loopback = 30,
    ZEXconfig_iface_kind_l2tp = 31,
    ZEXconfig_iface_kind_l2tpv3 = 32,
    ZEXconfig_iface_kind_gre = 33,
    ZEXconfig_iface_kind_softgre = 34,
    ZEXconfig_iface_kind_ip4ip4 = 35,
    ZEXconfig_iface_kind_lt = 36,
    ZEXconfig_iface_kind_pptp = 37,
    ZEXconfig_iface_kind_pppoe = 38,
    ZEXconfig_iface_kind_openvpn = 39,
    ZEXconfig_iface_kind_wireguard = 40,
    ZEXconfig_iface_kind_bridge = 41,
    ZEXconfig_iface_kind_serial = 42,
    ZEXconfig_iface_kind_e1 = 43,
    ZEXconfig_iface_kind_multilink = 44,
    ZEXconfig_iface_kind_pw = 45,
    ZEXconfig_iface_kind_dypw = 46,
    ZEXconfig_iface_kind_modem = 48,
    ZEXconfig_iface_kind_count = 57
};

/* ---- Port layout of a unit ------------------------------------------------
 * The ports list has 28 slots per unit (112 in all): slot i belongs to unit
 * i / 28 + 1 and names the port that entry i % 28 of the layout gives.  The
 * default layout is gigabitethernet U/0/1-24 then tengigabitethernet U/0/1-4;
 * a process or a test may set another one (kind 0xFF marks an unused entry). */
#define ZEXCONFIG_IFACE_PORTS_PER_UNIT 28
#define ZEXCONFIG_IFACE_PORTS_MAX 112
typedef struct ZEXconfig_iface_port_layout_entry {
    uint8_t kind;     /* 0-7, or 0xFF */
    uint8_t slot;
    uint16_t number;
} ZEXconfig_iface_port_layout_entry_t;
/* Sets the layout (28 entries); null restores the default. -1 for a bad entry
 * (kind not a port, number 0, or the same port twice), the layout unchanged. */
int ZEXconfig_iface_port_layout_set(const ZEXconfig_iface_port_layout_entry_t *layout);

/* Local unit used by ZEXconfig_iface_desc_unit_is_local (lh_unit_id_get()). */
int ZEXconfig_iface_local_unit_get(void);
/* Whether the device runs cluster units: 1 (the default) or 0, when interface
 * lists walk the local units only. A process or test sets it (any nonzero
 * value counts as 1). */
int ZEXconfig_unit_is_supported(void);
void ZEXconfig_unit_supported_set(int supported);

/* ---- Text ------------------------------------------------------------------ */
/* 0 when text names an interface; desc is written only on success. The plain
 * form logs a debug line on failure, _try stays silent. */
int ZEXconfig_iface_parse_desc(const char *text, ZEXconfig_iface_desc_t *desc);
int ZEXconfig_iface_parse_desc_try(const char *text, ZEXconfig_iface_desc_t *desc);
/* Writes form 0 or 1 into buffer; 0 when written, -1 when the descriptor is
 * not valid or the text does not fit (the buffer then holds ""). */
int ZEXconfig_iface_stringize_desc(const ZEXconfig_iface_desc_t *desc, int form, char *buffer,
                                   size_t size);
/* The same text in one of a few static buffers used in turn (per thread), so
 * that several names can stand in one message; "" on failure, never null. */
const char *ZEXconfig_iface_stringize_desc_static(const ZEXconfig_iface_desc_t *desc, int form);
/* The word of a kind (form 0 or 1; a sub-interface kind has its parent's
 * word), or null for a kind without one. */
const char *ZEXconfig_iface_stringize_type(uint32_t kind, int form);
/* The kind of a word (either form): 0 and *kind, -1 for an unknown word. */
int ZEXconfig_iface_desc_str_parse_type(const char *word, uint32_t *kind);

/* ---- Comparison -------------------------------------------------------------
 * desc_cmp / compare_desc: 0 exactly when both name one interface, else <0 or
 * >0 in the print order (kind, unit, slot, number, vlan1, vlan2).  A null
 * side sorts first.  cmp_print is the same order as a qsort comparator of
 * 9-byte elements.  special_cmp is the same-interface test of IP interfaces:
 * 0 when the kinds are equal and so are the VLAN ids and the number, and,
 * for kinds that carry a unit, unit and slot unless either unit is
 * unspecified (pseudowires: every byte); 1 otherwise. */
int ZEXconfig_iface_desc_cmp(const ZEXconfig_iface_desc_t *a, const ZEXconfig_iface_desc_t *b);
int ZEXconfig_compare_desc(const ZEXconfig_iface_desc_t *a, const ZEXconfig_iface_desc_t *b);
int ZEXconfig_iface_desc_special_cmp(const ZEXconfig_iface_desc_t *a,
                                     const ZEXconfig_iface_desc_t *b);
int ZEXconfig_iface_desc_cmp_print(const void *a, const void *b);
void ZEXconfig_iface_desc_sort(ZEXconfig_iface_desc_t *descs, size_t count);

/* ---- Validity ---------------------------------------------------------------- */
int ZEXconfig_iface_desc_is_valid(const ZEXconfig_iface_desc_t *desc);
/* Nonzero when valid; otherwise 0 with a reason text in reason (when given). */
int ZEXconfig_iface_desc_is_valid_strict(const ZEXconfig_iface_desc_t *desc, char *reason,
                                         size_t size);

/* ---- Kind and unit tests ------------------------------------------------------ */
#define ZEXCONFIG_IFACE_TEST(name) int ZEXconfig_iface_desc_##name(const ZEXconfig_iface_desc_t *desc);
ZEXCONFIG_IFACE_TEST(is_port)            /* 0-7 */
ZEXCONFIG_IFACE_TEST(is_port_eth)        /* 0-5 */
ZEXCONFIG_IFACE_TEST(is_port_gig)        /* 0: 1G */
ZEXCONFIG_IFACE_TEST(is_port_ten)        /* 1: 10G */
ZEXCONFIG_IFACE_TEST(is_port_twe)        /* 2: 25G */
ZEXCONFIG_IFACE_TEST(is_port_fo)         /* 3: 40G */
ZEXCONFIG_IFACE_TEST(is_port_fi)         /* 4: 50G */
ZEXCONFIG_IFACE_TEST(is_port_hu)         /* 5: 100G */
ZEXCONFIG_IFACE_TEST(is_port_oob)        /* 6 */
ZEXCONFIG_IFACE_TEST(is_host_port)       /* 7 */
ZEXCONFIG_IFACE_TEST(is_trunk)           /* 9 */
ZEXCONFIG_IFACE_TEST(is_port_channel)    /* 9 */
ZEXCONFIG_IFACE_TEST(is_trunk_any)       /* 8, 9 */
ZEXCONFIG_IFACE_TEST(is_vlan)            /* 10 */
ZEXCONFIG_IFACE_TEST(is_port_sub)        /* 11-17 */
ZEXCONFIG_IFACE_TEST(is_trunk_sub)       /* 18 */
ZEXCONFIG_IFACE_TEST(is_interfaces_sub)  /* 11-18 */
ZEXCONFIG_IFACE_TEST(is_sub)             /* 11-18 */
ZEXCONFIG_IFACE_TEST(is_softgre_sub)     /* 19 */
ZEXCONFIG_IFACE_TEST(is_gre_sub)         /* 20 */
ZEXCONFIG_IFACE_TEST(is_port_qinq)       /* 21-27 */
ZEXCONFIG_IFACE_TEST(is_trunk_qinq)      /* 28 */
ZEXCONFIG_IFACE_TEST(is_qinq)            /* 21-28 */
ZEXCONFIG_IFACE_TEST(is_vti)
ZEXCONFIG_IFACE_TEST(is_loopback)
ZEXCONFIG_IFACE_TEST(is_l2tp)
ZEXCONFIG_IFACE_TEST(is_l2tpv3)
ZEXCONFIG_IFACE_TEST(is_gre)
ZEXCONFIG_IFACE_TEST(is_softgre)
ZEXCONFIG_IFACE_TEST(is_ip4ip4)
ZEXCONFIG_IFACE_TEST(is_lt)
ZEXCONFIG_IFACE_TEST(is_pptp)
ZEXCONFIG_IFACE_TEST(is_pppoe)
ZEXCONFIG_IFACE_TEST(is_openvpn)
ZEXCONFIG_IFACE_TEST(is_wireguard)
ZEXCONFIG_IFACE_TEST(is_bridge)
ZEXCONFIG_IFACE_TEST(is_serial)
ZEXCONFIG_IFACE_TEST(is_e1_link)
ZEXCONFIG_IFACE_TEST(is_multilink)
ZEXCONFIG_IFACE_TEST(is_pw)
ZEXCONFIG_IFACE_TEST(is_dypw)
ZEXCONFIG_IFACE_TEST(is_modem)
ZEXCONFIG_IFACE_TEST(is_tunnel)          /* 19, 20, 29, 31-40 */
ZEXCONFIG_IFACE_TEST(is_ppp_interface)   /* 31, 37, 38, 43, 44 */
ZEXCONFIG_IFACE_TEST(is_dhcp_interface)  /* 0-5, 9, 10, 11-16, 18, 21-26, 28, 41 */
ZEXCONFIG_IFACE_TEST(has_secondary_addresses) /* the DHCP kinds and loopbacks */
ZEXCONFIG_IFACE_TEST(is_legal_bridge_interface) /* 0-5, 9, 11-16, 18-26, 28, 32, 33 */
ZEXCONFIG_IFACE_TEST(is_unit_slot)       /* kinds that carry a unit: 0-9, 11-18, 21-28, 43 */
ZEXCONFIG_IFACE_TEST(unit_is_unspec)     /* unit 0 */
ZEXCONFIG_IFACE_TEST(unit_is_local)      /* unit 0 or the local unit */
#undef ZEXCONFIG_IFACE_TEST

/* ---- Index conversions ---------------------------------------------------------
 * desc_to_X: the index in the list of kind X, or -1 for another kind or an
 * index outside the list.  X_to_desc (index, out): 0 and the descriptor, -1
 * for an index outside the list (out unchanged).  Numbered kinds use
 * number = index + 1.  Capacities: port 112, trunk 60, bridge 500, e1_link
 * 52 (13 per unit), multilink 4, loopback 32, modem 10, gre 500, ip4ip4 500,
 * vti 500, lt 128, l2tp 10, l2tpv3 500, pptp 10, pppoe 10, openvpn 10,
 * wireguard 16, softgre 1500, serial 4. */
#define ZEXCONFIG_IFACE_CONV(name)                                                      \
    int ZEXconfig_iface_desc_to_##name(const ZEXconfig_iface_desc_t *desc);             \
    int ZEXconfig_iface_##name##_to_desc(uint32_t idx, ZEXconfig_iface_desc_t *desc);
ZEXCONFIG_IFACE_CONV(port)
ZEXCONFIG_IFACE_CONV(trunk)
ZEXCONFIG_IFACE_CONV(bridge)
ZEXCONFIG_IFACE_CONV(e1_link)
ZEXCONFIG_IFACE_CONV(multilink)
ZEXCONFIG_IFACE_CONV(loopback)
ZEXCONFIG_IFACE_CONV(modem)
ZEXCONFIG_IFACE_CONV(gre)
ZEXCONFIG_IFACE_CONV(ip4ip4)
ZEXCONFIG_IFACE_CONV(vti)
ZEXCONFIG_IFACE_CONV(lt)
ZEXCONFIG_IFACE_CONV(l2tp)
ZEXCONFIG_IFACE_CONV(l2tpv3)
ZEXCONFIG_IFACE_CONV(pptp)
ZEXCONFIG_IFACE_CONV(pppoe)
ZEXCONFIG_IFACE_CONV(openvpn)
ZEXCONFIG_IFACE_CONV(wireguard)
ZEXCONFIG_IFACE_CONV(softgre)
ZEXCONFIG_IFACE_CONV(serial)
#undef ZEXCONFIG_IFACE_CONV

/* VLAN interface of VLAN id vid (1-4094); desc_to_vlan gives the id or -1. */
int ZEXconfig_iface_vlan_to_desc(uint32_t vid, ZEXconfig_iface_desc_t *desc);
int ZEXconfig_iface_desc_to_vlan(const ZEXconfig_iface_desc_t *desc);
/* Port-channel number (1-60) of a port-channel descriptor, else -1. */
int ZEXconfig_iface_desc_get_trunk_num(const ZEXconfig_iface_desc_t *desc);
/* Port-channel with the given number (1-60) in the port-channels list (the
 * 9-byte header, then 60 element pointers): 0 and its descriptor when that
 * port-channel exists (slot allocated and active), -1 otherwise (61, the
 * "no port-channel" number, included) or for a port index outside 0-111. */
int ZEXconfig_iface_channel_group_to_desc_by_idx(const void *trunks, uint32_t number,
                                                 uint32_t port_idx, ZEXconfig_iface_desc_t *desc);

/* Parents. These answer 1 on success and 0 otherwise (out unchanged). */
int ZEXconfig_iface_sub_desc_to_parent_desc(const ZEXconfig_iface_desc_t *desc,
                                            ZEXconfig_iface_desc_t *parent);
int ZEXconfig_iface_qinq_desc_to_parent_desc(const ZEXconfig_iface_desc_t *desc,
                                             ZEXconfig_iface_desc_t *parent);
int ZEXconfig_iface_qinq_desc_to_sub_parent_desc(const ZEXconfig_iface_desc_t *desc,
                                                 ZEXconfig_iface_desc_t *parent);
/* Port index (port parent) or port-channel index (port-channel parent) of a
 * sub-interface / Q-in-Q sub-interface; -1 otherwise. */
int ZEXconfig_iface_desc_to_parent_sub(const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_iface_desc_to_parent_qinq(const ZEXconfig_iface_desc_t *desc);
/* Slot of the active tunnel sub-interface with this descriptor in the tunnel
 * sub-interface list (header, then 8500 records of 1520 bytes, each with its
 * descriptor right after its header; active records stand first), or -1. */
int ZEXconfig_iface_desc_to_tunnel_sub(const ZEXconfig_iface_desc_t *desc, const void *subs);

/* ---- Interface records ----------------------------------------------------------
 * The descriptor of an interface node record, read from the record's type id
 * and the field right after its header: the list index (u32) of ports (57),
 * port-channels (55), E1 links (81), multilink bundles (83), bridges (151)
 * and tunnels (93 L2TPv3, 95 L2TP, 97 GRE, 99 IP-in-IP, 101 VTI, 103 logical,
 * 105 PPTP, 107 PPPoE, 109 OpenVPN, 113 WireGuard, 117 SoftGRE); the index
 * byte of loopbacks (53); the 1-based number (u32) of modems (87); the VLAN
 * id (u32) of VLANs (34); the descriptor itself of sub-interfaces (72),
 * Q-in-Q sub-interfaces (74) and tunnel sub-interfaces (119).
 * 0, or -1 for another record or an unnamed one (out unchanged). */
int ZEXconfig_iface_to_desc(const void *record, ZEXconfig_iface_desc_t *desc);
/* Nonzero when the descriptor names an Ethernet port of the root (the ports
 * list at root offset 74, "channel_group" at port offset 502) that is a
 * member of a port-channel (any number but 61); the reason "interface '%s' is
 * used in port-channel %u" is then appended to the error record when one is
 * given. 0 for every other interface; -1 for a null root or descriptor. */
int ZEXconfig_interface_is_in_port_channel(const void *root, const ZEXconfig_iface_desc_t *desc,
                                           ZEXobject_error_description *err);

/* ---- Pseudowires and OS interface indexes ------------------------------------------
 * A pseudowire (kind 45, dynamic 46) keeps its u32 id in bytes 1-4 and the
 * neighbour's dotted-decimal id in bytes 5-8; its name is
 * "pw <neighbour> <id>" ("dypw ..."), e.g. "pw 10.0.0.1 100". */
int ZEXconfig_iface_pw_name_to_desc(const char *name, ZEXconfig_iface_desc_t *desc);
/* The name into buffer (the flag is ignored); 0, or -1 (buffer ""). */
int ZEXconfig_iface_desc_to_pw_name(const ZEXconfig_iface_desc_t *desc, int flag, char *buffer,
                                    size_t size);
/* The pseudowire id (bytes 1-4) and the neighbour's dotted-decimal id
 * (bytes 5-8) that a pseudowire descriptor holds; 0 for a null descriptor.
 * The kind is not checked: other kinds answer whatever those bytes hold. */
uint32_t ZEXconfig_iface_desc_pw_id(const ZEXconfig_iface_desc_t *desc);
uint32_t ZEXconfig_iface_desc_pw_neighbour(const ZEXconfig_iface_desc_t *desc);
/* The interface index of a valid descriptor: a number from 1 up, given to
 * each interface on first use and kept for the life of the process; -1 for
 * an invalid descriptor. ifindex_to_desc is the inverse (0, or -1). */
int ZEXconfig_iface_desc_to_ifindex(const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_iface_ifindex_to_desc(uint32_t ifindex, ZEXconfig_iface_desc_t *desc);

/* ---- Port speed ----------------------------------------------------------------
 * The rate in kbps of a port of that descriptor at a "speed" value (the
 * port-speed enumeration): the value's own rate, or for "auto" (and any value
 * without a rate) the fastest rate of the port's kind; -1 for a descriptor
 * that is no Ethernet port of a rated kind. */
int ZEXconfig_get_port_speed(const ZEXconfig_iface_desc_t *desc, uint32_t speed);

/* ---- Units ---------------------------------------------------------------------
 * {0, u} (1 | 1 << u) for a descriptor of unit u, 31 for an unspecified unit.
 * The static form returns one of two slots used in turn, null on failure. */
int ZEXconfig_iface_desc_to_units_set(const ZEXconfig_iface_desc_t *desc, ZEXobject_units_set *units);
ZEXobject_units_set *ZEXconfig_iface_desc_to_units_set_static(const ZEXconfig_iface_desc_t *desc);

/* Swaps the 16-bit fields in place. */
void ZEXconfig_iface_desc_t_bswap(ZEXconfig_iface_desc_t *desc);

/* ---- Iterator over a range text -------------------------------------------------
 * "<word> <item>[,<item>...]" where an item is an id or an id whose last
 * number is a range "a-b" (a <= b), e.g. "gigabitethernet 1/0/1-4,1/0/7" or
 * "port-channel 1-3".  begin answers 0, or -1 for a text that does not name
 * interfaces (the iterator is then at its end). */
typedef struct ZEXconfig_iface_it {
    ZEXconfig_iface_desc_t cur;
    uint32_t value;         /* ranged number of the current item */
    uint32_t last;          /* end of the current range */
    uint32_t next;          /* offset of the next item in text */
    uint32_t end;           /* nonzero at the end */
    char prefix[64];        /* "<word> <id up to the ranged number>" */
    char text[512];
} ZEXconfig_iface_it_t;
int ZEXconfig_iface_it_begin(ZEXconfig_iface_it_t *it, const char *text);
int ZEXconfig_iface_it_is_end(const ZEXconfig_iface_it_t *it);
const ZEXconfig_iface_desc_t *ZEXconfig_iface_it_get(const ZEXconfig_iface_it_t *it);
void ZEXconfig_iface_it_next(ZEXconfig_iface_it_t *it);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
