// The data of subsystems that are not built yet, read by JSON key: the one
// place of the library meant for reads of a node by key or by raw offset
// (tests/seams lists the files that still await their typed reads, and the
// list only shrinks).
//
// Contract:
// - A subsystem whose records are declared in its header is read through
//   those records (or a service of its header), never from here; that holds
//   for a subsystem's own records too.
// - Each group below holds the reads of one owner that is not built yet.  Its
//   heading is the heading of the owner's group in core/unbuilt.hpp, word for
//   word, and a group stands only while that group of core/unbuilt.hpp still
//   lists a weak service: tests/seams fails once the owner has landed (its
//   group there deleted or emptied), so that its reads here move to its typed
//   records and the group is deleted.
// - A new group starts with the owner's heading copied from core/unbuilt.hpp
//   ("// ---- name (include/zexconfig/owner.h)") and holds its reads in a
//   namespace of its own.
// - A caller names what it wants to know (a server's port, whether a service
//   is on), never a key: the keys are this file's business.
// - While its owner is not built a node has no descriptor, so every read here
//   finds nothing (null, false, no elements); a file that names such a node
//   cannot even load.  That is the right answer only until the owner lands.
#ifndef ZEX_CORE_UNBUILT_DATA_HPP
#define ZEX_CORE_UNBUILT_DATA_HPP

#include <cstdint>
#include <cstring>

#include "zexobject.h"
#include "core/node_read.hpp"
#include "zexconfig/root.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/vpn_remote_access.h"
#include "lh.h"

namespace zex::unbuilt {

// ---- reading helpers shared by the groups

// The text that follows the header of an element whose key is its first
// field (a name or a VRF), as the owner's records will lay it out.
inline const char *key_text(const void *element) {
    return static_cast<const char *>(element) + sizeof(ZEXobject_header_t);
}

// The element of a list whose key text is `name`, or null.
inline const void *element_named(const void *list, const char *name) {
    const void *found = nullptr;
    if (!name) return nullptr;
    zex::core::for_each_element(list, false, [&](const void *el, uint32_t, ZEXobject_name_get_fn) {
        if (!strcmp(key_text(el), name)) found = el;
        return !found;
    });
    return found;
}

// A node that listens on one port: the node (which names the service in a
// refusal), whether it is switched on, its port (0 when the node has none)
// and the VRF it names (null when it names none).
struct Listener {
    const void *node = nullptr;
    bool enabled = false;
    uint32_t port = 0;
    bool has_port = false;
    const char *vrf = nullptr;
};

// The listener read from a node by the keys of its owner.
inline Listener listener(const void *node, const char *port_key, const char *vrf_key = nullptr) {
    Listener l;
    l.node = node;
    l.enabled = zex::core::flag_set(node, "enable");
    l.has_port = port_key && zex::core::number_of(node, port_key, l.port);
    l.vrf = vrf_key ? zex::core::text_of(node, vrf_key) : nullptr;
    return l;
}

// Visits fn(listener) for every element of a list in use, in slot order,
// while fn answers true; stop_at_gap ends the walk at the first empty slot.
template <typename Fn>
void for_each_listener(const void *list, bool stop_at_gap, const char *port_key, const char *vrf_key, Fn fn) {
    zex::core::for_each_element(list, stop_at_gap, [&](const void *el, uint32_t, ZEXobject_name_get_fn) {
        return fn(listener(el, port_key, vrf_key));
    });
}

// The first enabled element of a list, or null; stop_at_gap as above.
inline const void *first_enabled(const void *list, bool stop_at_gap) {
    const void *found = nullptr;
    for_each_listener(list, stop_at_gap, nullptr, nullptr, [&](const Listener &l) {
        if (l.enabled) found = l.node;
        return !found;
    });
    return found;
}

// ---- remote-access VPN servers (include/zexconfig/vpn_remote_access.h)
namespace remote_access {

// The servers of one kind under "remote-access" (its key, as "pptp-servers").
inline const void *servers(const ZEXconfig_root_t *root, const char *key) {
    return zex::core::node_at(root->security.remote_access, {key});
}


// Visits fn(server) for every server in use of the remote-access lists whose
// type is list_type, while fn answers true; a server's security zone field
// (or null).
template <typename Fn>
void for_each_server_of_type(const ZEXconfig_root_t *root, uint32_t list_type, Fn fn) {
    const void *ra = root->security.remote_access;
    const ZEXobject_ref_t *ref = zex::core::described_ref(ra);
    for (uint32_t i = 0; ref && i < ZEXobject_reflection_obj_cnt_get(ref); ++i) {
        const void *list = ZEXobject_OBJ_get(ra, ZEXobject_reflection_obj_get(ref, i));
        if (!list || static_cast<uint32_t>(ZEXobject_type_get(list)) != list_type) continue;
        zex::core::for_each_element(list, false, [&](const void *el, uint32_t, ZEXobject_name_get_fn) { return fn(el); });
    }
}
inline const char *server_security_zone(const void *server) { return zex::core::text_of(server, "security-zone"); }

inline const char *server_name(const void *server) { return key_text(server); }

}  // namespace remote_access

}  // namespace zex::unbuilt

#endif
