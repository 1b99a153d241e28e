// The content provider: its server, its storage device (a USB or MMC storage
// mounted through FUSE) and its reboot schedule.
#include <sys/vfs.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "error_record.hpp"
#include "lh.h"
#include "network.h"
#include "zex_syslog.h"
#include "zex_system.h"
#include "zexconfig_datetime.h"
#include "zexconfig_week_day.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/core.h"
#include "zexconfig/services_system.h"
#include "internal.hpp"
#include "boundary.hpp"

namespace {

using CP = ZEXconfig_content_provider_t;
// The attribute table declares reboot_time as a date-time value, while the record keeps it in a
// field of its own type; the build stops if the two widths ever differ.
static_assert(sizeof(ZEXconfig_datetime_t) == sizeof(CP::reboot_time));

// What statfs reports in f_type for a FUSE mount on Linux.
constexpr uint32_t kFuseMagic = 0x65735546u;
constexpr size_t kLocalPath = 256;

// A function given to with_check judges one proposed value. The enable and host-address functions
// also serve ZEXconfig_check_content_provider on the stored values; the storage-device one, which
// has to ask the file system, does not.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(CP, reboot_immediately), "reboot-immediately"),
    zex::attr(ZEXOBJ_T_DATE_TIME, ZEX_FIELD(CP, reboot_time), "reboot-time"),
    zex::enumeration(ZEX_FIELD(CP, reboot_day), "reboot-day", ZEXconfig_week_day_stringize, ZEXconfig_week_day_parse)
        .dflt(ZEXCONFIG_WEEK_DAY_DAILY),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(CP, description), "description"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(CP, host_address), "host-address")
        .with_check(ZEXconfig_check_content_provider_host_address),
    zex::attr(ZEXOBJ_T_PORT, ZEX_FIELD(CP, host_port), "host-port").dflt(0),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(CP, upgrade_interval), "upgrade-interval"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(CP, storage_device), "storage-device")
        .with_check(ZEXconfig_check_content_provider_storage_device),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(CP, system_name), "system-name"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(CP, location), "location"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(CP, dscp), "dscp"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(CP, enable), "enable").with_check(ZEXconfig_check_content_provider_enable),
};
constexpr zex::NodeDecl kDecl = zex::leaf("content_provider_ref_init", kAttrs);

// Copies the field out as bytes, so that the address helpers get a properly typed and aligned
// object whatever type the record's field has. The init fills the field the same way.
network_ip_address_t host_of(const CP *c) {
    network_ip_address_t a;
    memcpy(&a, &c->host_address, sizeof a);
    return a;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(content_provider, kDecl)

void ZEXconfig_init_content_provider(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__content_provider, ZEXconfig_content_provider_reflection_init,
                          __func__, __LINE__))
        return;
    auto *c = static_cast<CP *>(o);
    c->reboot_immediately = 0;
    memset(c->reboot_time, 0, sizeof c->reboot_time);
    c->reboot_day = ZEXCONFIG_WEEK_DAY_DAILY;
    memset(c->description, 0, sizeof c->description);
    network_ip_address_t a;
    network_ip_address_init(&a);
    memcpy(&c->host_address, &a, sizeof a);
    c->host_port = 8098;
    c->upgrade_interval = 24;
    memset(c->storage_device, 0, sizeof c->storage_device);
    memset(c->system_name, 0, sizeof c->system_name);
    memset(c->location, 0, sizeof c->location);
    c->dscp = 48;
    // Starting disabled lets a fresh node pass the enable check at once, although its storage
    // device is still empty.
    c->enable = 0;
}

int ZEXconfig_content_provider_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::system::reset(o, root, err, ZEXconfig_type__content_provider, ZEXconfig_init_content_provider, __func__);
}

int ZEXconfig_check_content_provider_enable(void *root, void *o, const void *ptr, uint32_t size,
                                            ZEXobject_error_description *err) {
    // A result of 1 means go on; another value ends the check and is returned unchanged.
    if (const int go = zex::system::value_args(__func__, __LINE__, root, o, ptr, size, err); go != 1) return go;
    // Switching off depends on no other setting, so it passes before the record is looked at.
    if (!*static_cast<const uint8_t *>(ptr)) return 0;
    const auto *c = static_cast<const CP *>(o);
    // The new enable value comes from ptr but the settings it depends on come from the record, so
    // they must be stored first. With an address set and no storage device, the first test passes
    // and the second one refuses.
    const network_ip_address_t a = host_of(c);
    if (network_ip_address_is_default(&a))
        return zex::err::write(err, "content provider check 'enable' failed: server host address is not assigned"), -1;
    if (!c->storage_device[0])
        return zex::err::write(err, "content provider check 'enable' failed: storage path is not assigned"), -1;
    return 0;
}

int ZEXconfig_check_content_provider_host_address(void *root, void *o, const void *ptr, uint32_t size,
                                                  ZEXobject_error_description *err) {
    if (const int go = zex::system::value_args(__func__, __LINE__, root, o, ptr, size, err); go != 1) return go;
    network_ip_address_t a;
    memcpy(&a, ptr, sizeof a);
    const char *what = network_ip_address_is_bcast(&a)          ? "broadcast"
                       : network_ip_address_is_mcast(&a)        ? "multicast"
                       : network_ip_address_is_experimental(&a) ? "experimental"
                       : network_ip_address_is_loopback(&a)     ? "loopback"
                       : network_ip_address_is_link_local(&a)   ? "link_local"
                       : network_ip_address_is_reserved(&a)     ? "reserved"
                                                                : nullptr;
    if (!what) return 0;
    zex::err::write(err, "content provider check 'host address' failed: %s address can not be used", what);
    return -1;
}

int ZEXconfig_check_content_provider_storage_device(void *root, void *o, const void *ptr, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // Inside a lambda __func__ would read "operator()", so the function's name is spelled out
        // here and in the log lines below.
        if (const int go = zex::system::value_args("ZEXconfig_check_content_provider_storage_device", __LINE__, root, o, ptr, size, err); go != 1) return go;
        // One byte longer than the field and zero-filled, so a value that uses the full width
        // still ends in a terminator after the bounded copy.
        char text[sizeof(CP::storage_device) + 1] = "";
        memcpy(text, ptr, size < sizeof(CP::storage_device) ? size : sizeof(CP::storage_device));
        // An empty value clears the device and is accepted here; the enable check is what insists
        // on a device.
        if (!text[0]) return 0;
        path_parse_t parsed;
        const int rc = path_parse(&parsed, text);
        // Both results are copied out before free_path_parse releases the parse, and the release
        // comes before rc is judged, so the failure return needs no cleanup of its own. A null
        // path becomes an empty string because std::string cannot be built from null.
        const int32_t kind = parsed.kind;
        const std::string within = parsed.path ? parsed.path : "";
        free_path_parse(&parsed);
        if (rc < 0) {
            ZEX_LOG_DBG("<%s:%d> path_parse failed '%s'", "ZEXconfig_check_content_provider_storage_device", __LINE__, text);
            return zex::err::write(err, "content provider check 'storage-device' failed: can't find device path"), -1;
        }
        // The kind selects the mount directory and the parsed path goes below it: a USB path
        // "disk1/cp" becomes "/media/usb/disk1/cp" before lh::path is applied. Another kind leaves
        // mount null and is refused.
        const char *mount = kind == PATH_KIND_MMC ? "/media/mmc/" : kind == PATH_KIND_USB ? "/media/usb/" : nullptr;
        if (!mount) {
            ZEX_LOG_DBG("<%s:%d> path parsing failed", "ZEXconfig_check_content_provider_storage_device", __LINE__);
            return zex::err::write(err, "content provider check 'storage-device' failed: unsupportd device type"), -1;
        }
        const std::string local = lh::path(std::string(mount) + within);
        // The limit counts the terminator: 255 characters pass, 256 do not.
        if (local.size() >= kLocalPath) return zex::core::log_err("ZEXconfig_check_content_provider_storage_device", "ZEXconfig_snprintf failed");
        struct statfs fs;
        if (statfs(local.c_str(), &fs) != 0) {
            // Saved at once, since the logging call may change errno before it is tested below.
            const int e = errno;
            ZEX_LOG_DBG("<%s:%d> statfs failed (%d)'%s'", "ZEXconfig_check_content_provider_storage_device", __LINE__, e, strerror(e));
            zex::err::append(err, "content provider check 'storage-device' failed: can't get device info");
            if (e == ENOENT || e == EFAULT) zex::err::append(err, " no such device");
            return -1;
        }
        // The type of f_type differs between platforms and may be signed, so the comparison is
        // made on its low 32 bits.
        if (static_cast<uint32_t>(fs.f_type) != kFuseMagic)
            return zex::err::write(err, "content provider check 'storage-device' failed: only exFAT FS is allowed"), -1;
        return 0;
    });
}

int ZEXconfig_check_content_provider(ZEXconfigs *cfgs, ZEXconfig_content_provider_t *c, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfg"}, {c, "o"}, {err, "err"}})) return -1;
    // The whole-node check judges the candidate configuration, not a running one.
    void *root = &cfgs->candidate;
    if (ZEXconfig_check_content_provider_enable(root, c, &c->enable, sizeof c->enable, err) != 0) return -1;
    const network_ip_address_t a = host_of(c);
    // Addresses that are not valid skip the class tests; whether an address is required at all has
    // been settled by the enable check above.
    if (network_ip_address_is_valid(&a) &&
        ZEXconfig_check_content_provider_host_address(root, c, &c->host_address, sizeof c->host_address, err) != 0)
        return -1;
    return 0;
}

}  // extern "C"
