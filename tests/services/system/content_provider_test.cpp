// The content provider: its initial values and the enable, host-address and
// storage-device rules.
#include <cjson/cJSON.h>

#include <filesystem>
#include <memory>
#include <string>

#include "fixture.hpp"
#include "zexobject.h"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"

namespace {

using zex::test::captured;

// Tests the rules of the content provider node along two routes. Text set through set() is checked
// attribute by attribute at once, while load() stores a whole node whose rules are then run by
// validate(). The same host address rule is met on both routes, whereas the storage device is
// probed when the attribute is set. Both routes clear the shared err_ first, so an empty text
// stands for acceptance.
class ContentProviderTest : public zex::test::SystemServicesTest {
protected:
    int set(const char *key, const char *text) {
        ZEXobject_error_description_clear(&err_);
        return ZEXobject_ATTR_set_from_text(candidate(), cp(), key, text, &err_, nullptr);
    }
    ZEXconfig_content_provider_t *cp() { return &candidate()->content_provider; }
};

TEST_F(ContentProviderTest, InitialValuesAndEnable) {
    EXPECT_EQ(cp()->host_port, 8098u);
    EXPECT_EQ(cp()->upgrade_interval, 24u);
    EXPECT_EQ(cp()->dscp, 48u);
    EXPECT_EQ(cp()->reboot_day, 7u);
    EXPECT_EQ(validate(), 0) << err_.text;
    // The load stores the device name without looking for the device, although setting the same
    // name as an attribute is refused below. Validation then complains about the absent host
    // address.
    ASSERT_EQ(load(R"({"content-provider":{"enable":true,"storage-device":"usb://content"}})"), 0) << captured();
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(err_.text, "content provider check 'enable' failed: server host address is not assigned");
    // The storage device loaded above would otherwise remain in the node and hide the missing
    // storage path expected next.
    ASSERT_EQ(ZEXconfig_content_provider_default(cp(), candidate(), &err_, 0), 0);
    ASSERT_EQ(load(R"({"content-provider":{"enable":true,"host-address":"192.0.2.80","reboot-day":"monday"}})"), 0);
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(err_.text, "content provider check 'enable' failed: storage path is not assigned");
    // A disabled node is still refused for a loopback server.
    ASSERT_EQ(ZEXconfig_content_provider_default(cp(), candidate(), &err_, 0), 0);
    // The loopback address loads without complaint; it is validation that refuses it, even though
    // enable is off.
    ASSERT_EQ(load(R"({"content-provider":{"host-address":"127.0.0.1"}})"), 0);
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(err_.text, "content provider check 'host address' failed: loopback address can not be used");
}

TEST_F(ContentProviderTest, HostAddresses) {
    // One address for each refused class, plus an ordinary one. An empty why means the address is
    // accepted and err_ stays empty.
    const struct {
        const char *address;
        const char *why;
    } cases[] = {
        {"255.255.255.255", "content provider check 'host address' failed: broadcast address can not be used"},
        {"224.0.0.9", "content provider check 'host address' failed: multicast address can not be used"},
        {"240.0.0.1", "content provider check 'host address' failed: experimental address can not be used"},
        {"169.254.1.1", "content provider check 'host address' failed: link_local address can not be used"},
        {"192.0.2.80", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(set("host-address", c.address), *c.why ? -1 : 0);
        EXPECT_STREQ(err_.text, c.why);
    }
}

TEST_F(ContentProviderTest, StorageDevices) {
    // The rows fail at three successive steps: the type of device, finding its path, and reading
    // information about it. The last one gets furthest, since its type is supported but nothing is
    // present there.
    const struct {
        const char *device;
        const char *why;
    } cases[] = {
        {"flash:content", "content provider check 'storage-device' failed: unsupportd device type"},
        {"nowhere", "content provider check 'storage-device' failed: can't find device path"},
        {"usb://content", "content provider check 'storage-device' failed: can't get device info no such device"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.device);
        EXPECT_EQ(set("storage-device", c.device), -1);
        EXPECT_STREQ(err_.text, c.why);
    }
    // A mounted directory whose file system is not FUSE.
    std::filesystem::create_directories(file("media/mmc/content"));
    EXPECT_EQ(set("storage-device", "mmc://content"), -1);
    EXPECT_STREQ(err_.text, "content provider check 'storage-device' failed: only exFAT FS is allowed");
    // An empty text is accepted without any of the device tests, so the attribute can be emptied
    // while no device is present.
    EXPECT_EQ(set("storage-device", ""), 0);
}

}  // namespace
