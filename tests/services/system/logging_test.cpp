// Logging: the root and its fixed targets, process match filters, log files
// and remote syslog hosts, loaded from configuration text and validated.
#include <cjson/cJSON.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "fixture.hpp"
#include "zex_syslog.h"
#include "zexconfig_path.h"
#include "zexobject.h"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::captured;

// The helpers work on one candidate configuration held by the fixture. The error text in err_ and
// the captured log carry over from one call to the next within a test, so tests that compare them
// whole clear them first or count on a refusal replacing the old text.
class LoggingTest : public zex::test::SystemServicesTest {
protected:
    ZEXconfig_syslog_t *syslog() { return &candidate()->syslog; }
    std::string save() { return saved("syslog"); }
    std::string text() const { return err_.text; }
    // Returns the names as one string. The callee allocates buf and sets len to the bytes used,
    // with a NUL after each name. Each NUL becomes a space, so "a\0b\0" reads "a b " and expected
    // strings end in a space. The caller owns buf and must free it; a null buf gives an empty
    // string.
    std::string names_of(void *list, const char *mode) {
        char *buf = nullptr;
        uint32_t size = 0, len = 0;
        // This has to be EXPECT: the ASSERT macros return without a value, which does not compile
        // in a function that returns a string.
        EXPECT_EQ(ZEXconfig_syslog_files_names_get(nullptr, list, mode, &buf, &size, &len), 0);
        std::string out;
        for (uint32_t i = 0; buf && i < len; ++i) out += buf[i] ? buf[i] : ' ';
        free(buf);
        return out;
    }
};

TEST_F(LoggingTest, SeveritiesAreSingleWords) {
    // Each valid severity other than none is a single bit, 1 shifted left by the syslog level:
    // emerg is level 0 and gives 1, info is level 6 and gives 64, debug is level 7 and gives 128.
    // 0xFFFFFFFF means unset and also marks a word that was not recognised. Matching is
    // case-sensitive, and the word for errors is "error", not "err".
    const struct {
        const char *text;
        uint32_t value;
        int rc;
    } cases[] = {{"info", 64, 0},         {"none", 0, 0},           {"emerg", 1, 0},         {"debug", 128, 0},
                 {"Info", 0xFFFFFFFF, -1}, {"err", 0xFFFFFFFF, -1}, {"", 0xFFFFFFFF, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // 7 is not a result in the table, so the check on v below shows that the parser writes its
        // output on failure too, overwriting what the caller had there.
        uint32_t v = 7;
        EXPECT_EQ(ZEXconfig_syslog_console_severity_parse(c.text, &v), c.rc);
        EXPECT_EQ(v, c.value);
        EXPECT_EQ(ZEXconfig_syslog_parse_severity(c.text), c.value);
        // The words must survive the round trip: the host stringizer gives back the text that the
        // console parser accepted, so both have to share one vocabulary.
        if (c.rc == 0) {
            EXPECT_STREQ(ZEXconfig_syslog_host_severity_stringize(c.value), c.text);
        }
    }
    EXPECT_EQ(ZEXconfig_syslog_file_severity_parse(nullptr, nullptr), -1);
    EXPECT_NE(captured().find("PTR_IS_NULL: str"), std::string::npos) << captured();
}

TEST_F(LoggingTest, FreshTargetsAndTheirChecks) {
    // These are the values a candidate has before anything is loaded. A severity of 64 is info, so
    // the console and monitor pass their own checks as they stand.
    EXPECT_EQ(syslog()->number_of_logs, 1u);
    EXPECT_EQ(syslog()->file_size, 500u);
    EXPECT_EQ(syslog()->default_facility, 7);
    EXPECT_EQ(syslog()->console.severity, 64u);
    EXPECT_EQ(syslog()->monitor.severity, 64u);
    EXPECT_EQ(syslog()->snmp.severity, 64u);
    EXPECT_EQ(syslog()->ips.severity, 64u);
    EXPECT_EQ(syslog()->console.reserved, 0xFFFFFFFFu);
    EXPECT_EQ(ZEXconfig_check_syslog_console(cfgs(), &syslog()->console, &err_), 0);
    EXPECT_EQ(ZEXconfig_check_syslog_monitor(cfgs(), &syslog()->monitor, &err_), 0);

    // An unset console severity is not the area's business, but its own check refuses it.
    syslog()->console.severity = 0xFFFFFFFF;
    EXPECT_EQ(validate(), 0) << text();
    EXPECT_EQ(ZEXconfig_check_syslog_console(cfgs(), &syslog()->console, &err_), -1);
    EXPECT_EQ(text(), "check 'syslog console': severity must be set");
    syslog()->snmp.severity = 0xFFFFFFFF;
    EXPECT_EQ(ZEXconfig_check_syslog_snmp(cfgs(), &syslog()->snmp, &err_), -1);
    // err_ was not cleared after the console refusal, so the exact match shows that a new refusal
    // replaces the earlier text instead of adding to it.
    EXPECT_EQ(text(), "check 'syslog snmp': severity must be set");
    // The severity is still unset here. With the active flag gone the check returns 0 without
    // looking at it, so inactive objects never block validation on this point.
    syslog()->console.hdr.obj_flags &= ~ZEXobject_flag_active;
    EXPECT_EQ(ZEXconfig_check_syslog_console(cfgs(), &syslog()->console, &err_), 0);

    // A reset of another type changes nothing; its own type brings back the defaults.
    EXPECT_EQ(ZEXconfig_syslog_console_default(&syslog()->monitor, candidate(), &err_, 0), -1);
    // The load fills fields that differ from the defaults, so that the reset below has something
    // to undo, including an allocated element in the process list.
    ASSERT_EQ(load(R"({"syslog":{"console":{"virtual-serial":true,"match":{"processes":{"bgpd":{}}}}}})"), 0) << captured();
    EXPECT_EQ(ZEXconfig_syslog_console_default(&syslog()->console, candidate(), &err_, 0), 0);
    EXPECT_EQ(syslog()->console.severity, 64u);
    EXPECT_EQ(syslog()->console.virtual_serial, 0);
    // Resetting the whole target frees the process elements and leaves null slots. The reset of
    // the list alone, tried in ProcessListCapacityClearAndReset, keeps them allocated.
    EXPECT_EQ(syslog()->console.match.processes.element[0], nullptr);
}

TEST_F(LoggingTest, VirtualSerialWarnsOfTheReboot) {
    SYSLOG_flags_reset(1, 1);
    ZEXlog_capture_clear();
    // A fresh console already has virtual-serial off, so this set changes nothing, yet the warning
    // is still logged. It is tied to setting the attribute, not to a change of its value.
    ASSERT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &syslog()->console, "virtual-serial", "false", &err_, nullptr), 0);
    EXPECT_EQ(captured(), "%SYS-W-EVENT: WARNING!!! Changes of virtual-serial will be applying after reboot\n");
}

TEST_F(LoggingTest, LoadsAndSavesTheWholeNode) {
    // The keys are given out of order on purpose, to show that saving sorts them. Within each
    // object the plain values come first and the nested objects after them, each group in
    // alphabetical order.
    const std::string text =
        R"({"number_of_logs":3,"file_size":1000,"default-facility":3,"aaa":true,)"
        R"("files":{"flash:syslog/messages":{"severity":"debug","match":{"processes":{"bgpd":{"invert":true,"process-type":"bgpd"}}}}},)"
        R"("hosts":{"h1":{"host-ip":"192.0.2.10","port":1514,"transport":"tcp","severity":"warning","identifier-type":"ip-address"}},)"
        R"("console":{"severity":"error"},"monitor":{"severity":"none"},"snmp":{"severity":"crit"},"ips":{"severity":"alert"}})";
    // An empty process list is still saved under console, monitor, snmp and each host, even though
    // it equals the default. The ips target is saved without a match node.
    ASSERT_EQ(load(std::string(R"({"syslog":)") + text + "}"), 0) << captured();
    // Saved in key order; what equals the defaults is left out.
    EXPECT_EQ(save(),
              R"({"aaa":true,"default-facility":3,"file_size":1000,"number_of_logs":3,)"
              R"("console":{"severity":"error","match":{"processes":{}}},)"
              R"("files":{"flash:syslog/messages":{"severity":"debug","match":{"processes":{"bgpd":{"invert":true,"process-type":"bgpd"}}}}},)"
              R"("hosts":{"h1":{"host-ip":"192.0.2.10","identifier-type":"ip-address","port":1514,"severity":"warning","transport":"tcp","match":{"processes":{}}}},)"
              R"("ips":{"severity":"alert"},"monitor":{"severity":"none","match":{"processes":{}}},"snmp":{"severity":"crit","match":{"processes":{}}}})");
    EXPECT_EQ(validate(), 0) << text;
    // Unknown words fail the load.
    for (const char *bad : {R"({"syslog":{"console":{"severity":"loud"}}})",
                            R"({"syslog":{"hosts":{"h":{"transport":"sctp"}}}})",
                            R"({"syslog":{"files":{"flash:syslog/":{}}}})"}) {
        SCOPED_TRACE(bad);
        // The third input has no unknown word. Its key ends in '/', which the file name rules
        // refuse, and that refusal has to fail the load as a whole.
        EXPECT_NE(load(bad), 0);
    }
}

// ---- process match filters ----------------------------------------------------------

TEST_F(LoggingTest, ProcessNamesAndTypes) {
    auto *list = &syslog()->console.match.processes;
    // The "x" passed to create does not become a known process: a new element starts with its type
    // unset, and create returns its slot index. The name is given separately below.
    const int i = ZEXconfig_syslog_match_processes_create(list, "x", candidate(), &err_);
    ASSERT_EQ(i, 0);
    ZEXconfig_syslog_match_process_t *p = list->element[i];
    // Setting the name also looks it up among the known processes and stores the matching type, so
    // name and type change together.
    ASSERT_EQ(ZEXconfig_syslog_match_process_name_set(p, "bgpd"), 0);
    const uint32_t bgpd = p->process_type;
    EXPECT_STREQ(ZEXconfig_syslog_match_process_proc_type_stringize(bgpd), "bgpd");
    // Too long: cut to 31 characters, logged, the type kept.
    ZEXlog_capture_clear();
    // One character more than the field can hold beside its terminator. The setter still returns
    // 0, so the log line is the one sign that the name was cut, and it quotes the full 32
    // characters. The lookup is skipped, which is why the type of bgpd remains.
    const std::string name32(32, 'p');
    EXPECT_EQ(ZEXconfig_syslog_match_process_name_set(p, name32.c_str()), 0);
    EXPECT_EQ(std::string(p->name), std::string(31, 'p'));
    EXPECT_EQ(p->process_type, bgpd);
    EXPECT_EQ(captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_syslog_match_process_name_set> cannot set name '" + name32 +
                              "': is too long\n");
    // 31 characters are looked up: unknown, so unset.
    EXPECT_EQ(ZEXconfig_syslog_match_process_name_set(p, std::string(31, 'q').c_str()), 0);
    EXPECT_EQ(p->process_type, 0xFFFFFFFFu);
    EXPECT_EQ(ZEXconfig_syslog_match_process_name_set(p, ""), 0);
    EXPECT_EQ(std::string(p->name), std::string(31, 'q'));
    // An unknown name is not found even by its own text.
    EXPECT_EQ(ZEXconfig_syslog_match_processes_search(list, p->name, candidate(), &err_), -1);
    ZEXlog_capture_clear();
    // Starts at 0 so that the unset value found afterwards must have been written by the failed
    // parse.
    uint32_t t = 0;
    EXPECT_EQ(ZEXconfig_syslog_match_process_proc_type_parse("nobody", &t), -1);
    EXPECT_EQ(t, 0xFFFFFFFFu);
    EXPECT_EQ(captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_syslog_match_process_proc_type_parse> not supported process 'nobody\n");
    // A type number without a name gives a null pointer, so callers have to test the result before
    // using it as a string.
    EXPECT_EQ(ZEXconfig_syslog_match_process_proc_type_stringize(62), nullptr);
}

TEST_F(LoggingTest, ProcessFilterShowsOnlyKnownProcesses) {
    // Loading accepts the unknown name "nobody" and gives it an element with an unset type. The
    // two elements keep the order of the text: bgpd in slot 0, nobody in slot 1.
    ASSERT_EQ(load(R"({"syslog":{"monitor":{"match":{"processes":{"bgpd":{},"nobody":{}}}}}})"), 0) << captured();
    auto *list = &syslog()->monitor.match.processes;
    ASSERT_NE(list->element[0], nullptr);
    ASSERT_NE(list->element[1], nullptr);
    // The filter is a small caller-owned buffer. Init turns the mode word into state kept there,
    // and the later calls read it, so init must come first and can be repeated to change the mode.
    uint8_t filter[8] = {};
    ASSERT_EQ(ZEXconfig_syslog_match_processes_filter_init(filter, "valid"), 0);
    EXPECT_EQ(filter[0], 1);
    // 0 means the element is to be shown and 1 that it is to be left out.
    EXPECT_EQ(ZEXconfig_syslog_match_processes_filter_is_filtered_object(filter, list->element[0]), 0);
    EXPECT_EQ(ZEXconfig_syslog_match_processes_filter_is_filtered_object(filter, list->element[1]), 1);
    ASSERT_EQ(ZEXconfig_syslog_match_processes_filter_init(filter, "all"), 0);
    // Under "all" even the known bgpd element is reported as filtered, so the two modes are not
    // interchangeable.
    EXPECT_EQ(ZEXconfig_syslog_match_processes_filter_is_filtered_object(filter, list->element[0]), 1);
    // Two names of one process find one element.
    EXPECT_EQ(ZEXconfig_syslog_match_processes_search(list, "bgpd", candidate(), &err_), 0);
}

TEST_F(LoggingTest, ProcessListCapacityClearAndReset) {
    auto *list = &syslog()->snmp.match.processes;
    // Create does not look for an existing entry: the same key 128 times gives 128 elements, each
    // in the next free slot.
    for (int i = 0; i < ZEXCONFIG_SYSLOG_MATCH_PROCESSES_MAX; ++i)
        ASSERT_EQ(ZEXconfig_syslog_match_processes_create(list, "x", candidate(), &err_), i);
    EXPECT_EQ(ZEXconfig_syslog_match_processes_create(list, "x", candidate(), &err_), -1);
    EXPECT_EQ(text(), "Maximum number of processes: 128, delete some first");
    EXPECT_EQ(ZEXconfig_syslog_match_processes_alloc(list, "x", candidate(), &err_), -1);

    // A reset element stays allocated and comes back as it was initialised;
    // a cleared one is freed and made anew.
    list->element[3]->invert = 1;
    // The pointer is kept to prove that the reset below works in place. Such a pointer outlives a
    // reset but not a clear, which frees the element.
    ZEXconfig_syslog_match_process_t *kept = list->element[3];
    ASSERT_EQ(ZEXconfig_syslog_match_process_default(kept, candidate(), &err_, 0), 0);
    EXPECT_EQ(list->element[3], kept);
    EXPECT_EQ(kept->invert, 0);
    // Alloc looks for the first free slot and reserves nothing, so the create that follows gets
    // the same index 3. A slot counts as free when it is null or when its element has been reset.
    EXPECT_EQ(ZEXconfig_syslog_match_processes_alloc(list, "x", candidate(), &err_), 3);
    EXPECT_EQ(ZEXconfig_syslog_match_processes_create(list, "x", candidate(), &err_), 3);
    EXPECT_EQ(ZEXconfig_syslog_match_processes_clear(list, 5), 0);
    EXPECT_EQ(list->element[5], nullptr);
    // Clearing a slot that is already null is reported as a failure.
    EXPECT_EQ(ZEXconfig_syslog_match_processes_clear(list, 5), -1);
    // The new element goes into the hole at 5. Clearing does not move the other elements, so their
    // indexes stay valid.
    EXPECT_EQ(ZEXconfig_syslog_match_processes_create(list, "x", candidate(), &err_), 5);
    EXPECT_EQ(list->element[5]->process_type, 0xFFFFFFFFu);
    // The list reset leaves every slot allocated and free.
    ASSERT_EQ(ZEXconfig_syslog_match_processes_default(list, candidate(), &err_, 0), 0);
    EXPECT_EQ(ZEXconfig_syslog_match_processes_alloc(list, "x", candidate(), &err_), 0);
    // The object passed is the match node that contains the list, not the list itself, so the type
    // check refuses it.
    EXPECT_EQ(ZEXconfig_syslog_match_processes_default(&syslog()->snmp.match, candidate(), &err_, 0), -1);
}

// ---- log files ----------------------------------------------------------------------

TEST_F(LoggingTest, LogFileNamesRefusedByCreate) {
    // Three kinds of refusal are covered. A name may not climb out of its prefix directory;
    // "flash:syslog/a/../b" stays inside it but is still refused for its dot sequence. Some names
    // are reserved: two as exact names, two as beginnings of names. That is why
    // "tmpsys:syslog/auth.log.1" is accepted below while "tmpsys:syslog/auth.log" is not.
    const struct {
        const char *name;
        const char *why;
    } cases[] = {
        {"flash:syslog/../x", "name \"flash:syslog/../x\" is invalid, you can not leave the parent directory \"flash:syslog\""},
        {"flash:critlog/../../x", "name \"flash:critlog/../../x\" is invalid, you can not leave the parent directory \"unknown\""},
        {"usb://a/../../b", "name \"usb://a/../../b\" is invalid, you can not leave the parent directory \"usb\""},
        {"flash:syslog/a/../b",
         "filename \"flash:syslog/a/../b\" is invalid, path cannot contain sequences of '.', '/' and cannot ends with '/'"},
        {"flash:syslog/dir/",
         "filename \"flash:syslog/dir/\" is invalid, path cannot contain sequences of '.', '/' and cannot ends with '/'"},
        {"tmpsys:syslog/auth.log", "name \"tmpsys:syslog/auth.log\" is reserved"},
        {"tmpsys:syslog/techsupport", "name \"tmpsys:syslog/techsupport\" is reserved"},
        {"tmpsys:syslog/zabbix_agent.log", "name starting with \"tmpsys:syslog/zabbix_agent.log\" is reserved"},
        {"tmpsys:syslog/zabbix_proxy", "name starting with \"tmpsys:syslog/zabbix_proxy\" is reserved"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(ZEXconfig_syslog_files_create(&syslog()->files, c.name, candidate(), &err_), -1);
        EXPECT_EQ(text(), c.why);
    }
    for (const char *ok : {"tmpsys:syslog/auth.log.1", "flash:syslog/messages", "usb://logs/x"}) {
        SCOPED_TRACE(ok);
        // Success is the slot index, so 0 is a valid result and the test must be for a negative
        // value.
        EXPECT_GE(ZEXconfig_syslog_files_create(&syslog()->files, ok, candidate(), &err_), 0) << text();
    }
    // The escape test never reaches the file system: nothing appeared outside the prefix.
    EXPECT_FALSE(std::filesystem::exists("/x"));
}

TEST_F(LoggingTest, LogFileCapacityAndSeverityCheck) {
    std::string files;
    // Fills the list to its limit with f0 to f63, putting a comma before every entry except the
    // first. A full list is still valid; the entry after it is what fails.
    for (int i = 0; i < ZEXCONFIG_SYSLOG_FILES_MAX; ++i)
        files += std::string(i ? "," : "") + "\"flash:syslog/f" + std::to_string(i) + "\":{\"severity\":\"info\"}";
    ASSERT_EQ(load(R"({"syslog":{"files":{)" + files + "}}}"), 0) << captured();
    EXPECT_EQ(validate(), 0) << text();
    ZEXobject_error_description_clear(&err_);
    // Text is placed in err_ beforehand to show that the capacity message replaces it instead of
    // being joined to it.
    ZEXobject_error_description_write(&err_, ZEXobject_error_appended, "held");
    EXPECT_EQ(ZEXconfig_syslog_files_create(&syslog()->files, "flash:syslog/more", candidate(), &err_), -1);
    EXPECT_EQ(text(), "Maximum number of syslog files: 64, delete some first");

    // Emptying the list first makes the next file land in slot 0, which the search and the reset
    // below rely on.
    ASSERT_EQ(ZEXconfig_syslog_files_default(&syslog()->files, candidate(), &err_, 0), 0);
    // A file without a severity loads without complaint. The missing value is refused when the
    // candidate is validated.
    ASSERT_EQ(load(R"({"syslog":{"files":{"tmpsys:syslog/debug":{}}}})"), 0) << captured();
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check 'syslog file tmpsys:syslog/debug': severity must be set");
    EXPECT_EQ(ZEXconfig_syslog_files_search(&syslog()->files, "tmpsys:syslog/debug", candidate(), &err_), 0);
    // Resetting a file entry also drops its name, so the search no longer finds it.
    EXPECT_EQ(ZEXconfig_syslog_file_default(&syslog()->files.element[0], candidate(), &err_, 0), 0);
    EXPECT_EQ(ZEXconfig_syslog_files_search(&syslog()->files, "tmpsys:syslog/debug", candidate(), &err_), -1);
}

// Three prefixes map to directories below the fixture's root: flash:syslog to mnt/data/syslog,
// flash:critlog to mnt/critlog and tmpsys:syslog to var/log/syslog.
TEST_F(LoggingTest, ListingAllReadsTheLogDirectoriesBelowThePrefix) {
    namespace fs = std::filesystem;
    // Creates the missing parent directories, then a one-byte file. The temporary stream closes at
    // the end of the statement, so the file is complete before the listing runs.
    auto touch = [&](const std::string &p) {
        fs::create_directories(fs::path(file(p)).parent_path());
        std::ofstream(file(p)) << "x";
    };
    touch("mnt/data/syslog/b");
    touch("mnt/data/syslog/a");
    touch("mnt/data/syslog/.hidden");
    fs::create_directories(file("mnt/data/syslog/subdir"));
    touch("mnt/critlog/crit");
    touch("var/log/syslog/exists");
    // 14 + 42 = 56 characters are listed, 57 are not.
    touch("var/log/syslog/" + std::string(42, 'n'));
    touch("var/log/syslog/" + std::string(43, 'm'));
    ASSERT_EQ(load(R"({"syslog":{"files":{"tmpsys:syslog/exists":{"severity":"info"},)"
                   R"("tmpsys:syslog/gone":{"severity":"info"},"usb://logs/x":{"severity":"info"}}}})"),
              0)
        << captured();
    SYSLOG_flags_reset(1, 1);
    ZEXlog_capture_clear();
    // Names found on disk come first, directory by directory and sorted within each: b was created
    // before a but is listed after it. Hidden files and subdirectories are left out. Configured
    // names not found on disk follow, so "gone" stands after the long name, and "exists", which is
    // both on disk and configured, appears once.
    EXPECT_EQ(names_of(&syslog()->files, "all"), "flash:syslog/a flash:syslog/b flash:critlog/crit tmpsys:syslog/exists "
                                                 "tmpsys:syslog/" + std::string(42, 'n') +
                                                     " tmpsys:syslog/gone usb://logs/x ");
    EXPECT_EQ(captured(), "%SYS-W-EVENT: WARNING!!! syslog file name 'tmpsys:syslog/" + std::string(43, 'm') +
                              "' is too long\n");
    // This mode goes by the configuration alone: files that exist only on disk are absent, and the
    // configured name with no file behind it is still listed.
    EXPECT_EQ(names_of(&syslog()->files, "configured"), "tmpsys:syslog/exists tmpsys:syslog/gone usb://logs/x ");
}

TEST_F(LoggingTest, LogFileByteOrderSwapsThePathWords) {
    ASSERT_EQ(load(R"({"syslog":{"files":{"flash:syslog/messages":{"severity":"info"}}}})"), 0) << captured();
    auto *f = &syslog()->files.element[0];
    ZEXconfig_path_t before;
    // The conversion works in place, so the original words have to be copied out before the first
    // call.
    memcpy(&before, f->path, sizeof before);
    EXPECT_EQ(ZEXconfig_syslog_file_byte_order(f, ZEXOBJECT_BYTE_ORDER_BIG), 0);
    EXPECT_EQ(memcmp(f->path, &before, sizeof before), 0);
    EXPECT_EQ(ZEXconfig_syslog_file_byte_order(f, 1234), 0);
    ZEXconfig_path_t after;
    memcpy(&after, f->path, sizeof after);
    // Each 32-bit word is reversed on its own and keeps its position. A word holding 1 would
    // become 0x01000000.
    EXPECT_EQ(after.kind, __builtin_bswap32(before.kind));
    EXPECT_EQ(after.flash_dir, __builtin_bswap32(before.flash_dir));
}

// ---- remote hosts -------------------------------------------------------------------

constexpr const char *kBase = R"({"vrfs":{"blue":{}},
 "interfaces":{"ports":{
   "gigabitethernet 1/0/1":{"port-mode":"routerport","shutdown":true},
   "gigabitethernet 1/0/2":{"port-mode":"routerport","vrf-instance":"blue"}}},
 "ip-interfaces":{"ifaces":{
   "gigabitethernet 1/0/1":{"static-addrs":{"198.51.100.1/24":{}}},
   "gigabitethernet 1/0/2":{"static-addrs":{"10.1.0.1/24":{}}}}}})";

TEST_F(LoggingTest, HostAddressRules) {
    ASSERT_EQ(load(kBase), 0) << captured();
    const struct {
        const char *host;
        const char *why;
    } cases[] = {
        {R"({})", "check 'syslog host h': invalid host-address"},
        {R"({"host-ip":"224.0.0.5"})", "check 'syslog host h': multicast host-address can not be used"},
        {R"({"host-ip":"255.255.255.255"})", "check 'syslog host h': global broadcast host-address can not be used"},
        {R"({"host-ip":"240.0.0.1"})", "check 'syslog host h': IP class E host-address can not be used"},
        {R"({"host-ip":"198.51.100.1","vrf-instance":"blue","severity":"info"})",
         "check 'syslog host h': remote-address '198.51.100.1' is already used on interface gigabitethernet 1/0/1"},
        {R"({"host-ip":"192.0.2.1"})", "check 'syslog host h': severity must be set"},
        {R"({"host-ip":"192.0.2.1","severity":"info","vrf-instance":"red"})", "check 'syslog host h': VRF 'red' does not exist"},
        {R"({"host-ip":"192.0.2.1","severity":"info","identifier-type":"fqdn"})",
         "check 'syslog host h': identifier 'fqdn' can be used only when 'domain name' is set"},
        {R"({"host-ip":"192.0.2.1","severity":"info","vrf-instance":"blue","ip-source":{"type":3,"value":"gigabitethernet 1/0/1"}})",
         "check 'syslog host h source-interface': "},
        // An address only another VRF's interface carries is the host's to use.
        {R"({"host-ip":"10.1.0.1","severity":"info","vrf-instance":"blue"})", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.host);
        // A load adds to what the candidate already holds, so without this reset the host of the
        // previous case would stay in the list.
        ASSERT_EQ(ZEXconfig_syslog_hosts_default(&syslog()->hosts, candidate(), &err_, 0), 0);
        ASSERT_EQ(load(std::string(R"({"syslog":{"hosts":{"h":)") + c.host + "}}}"), 0) << captured();
        const int rc = validate();
        EXPECT_EQ(rc, *c.why ? -1 : 0) << text();
        const std::string why = c.why;
        // A trailing space marks a reason that is compared as a beginning only, because the rest
        // of the text comes from the source check.
        if (!why.empty() && why.back() == ' ') {
            // With a start position of 0, rfind can match nowhere but at the beginning, which
            // makes this a starts-with test.
            EXPECT_EQ(text().rfind(why, 0), 0u) << text();  // the source check's reason follows
            EXPECT_GT(text().size(), why.size()) << text();
        } else {
            EXPECT_EQ(text(), why);
        }
    }
    // The own-address refusal carries the units of the interface.
    ASSERT_EQ(ZEXconfig_syslog_hosts_default(&syslog()->hosts, candidate(), &err_, 0), 0);
    ASSERT_EQ(load(R"({"syslog":{"hosts":{"h":{"host-ip":"198.51.100.1","severity":"info"}}}})"), 0);
    EXPECT_EQ(validate(), -1);
    EXPECT_NE(err_.units, 0);
    // With a domain name the fqdn identifier passes.
    ASSERT_EQ(ZEXconfig_syslog_hosts_default(&syslog()->hosts, candidate(), &err_, 0), 0);
    // The same identifier type was refused above without a domain name. Both nodes arrive in one
    // load, and the host check sees the name because validation runs on the finished candidate.
    ASSERT_EQ(load(R"({"dns":{"domain-name":"example.net"},"syslog":{"hosts":{"h":{"host-ip":"192.0.2.1","severity":"info","identifier-type":"fqdn"}}}})"),
              0)
        << captured();
    EXPECT_EQ(validate(), 0) << text();
}

TEST_F(LoggingTest, HostDuplicatesAndCapacity) {
    // Both hosts have the same address and the same default port, but b uses tcp and a keeps the
    // default transport, so they do not clash.
    ASSERT_EQ(load(R"({"syslog":{"hosts":{
        "a":{"host-ip":"192.0.2.1","severity":"info"},
        "b":{"host-ip":"192.0.2.1","severity":"info","transport":"tcp"}}}})"),
              0)
        << captured();
    EXPECT_EQ(validate(), 0) << text();
    // This adds c beside a and b. It equals b in address, port and transport, so validation fails,
    // and the message names b as the host being checked and c as the one it collides with.
    ASSERT_EQ(load(R"({"syslog":{"hosts":{"c":{"host-ip":"192.0.2.1","severity":"info","transport":"tcp"}}}})"), 0);
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check 'syslog host b': remote address and port alredy configured on 'syslog host c'");

    ASSERT_EQ(ZEXconfig_syslog_hosts_default(&syslog()->hosts, candidate(), &err_, 0), 0);
    // As with processes, create takes the next free slot and does not compare keys, so one key can
    // fill the list.
    for (int i = 0; i < ZEXCONFIG_SYSLOG_HOSTS_MAX; ++i)
        ASSERT_EQ(ZEXconfig_syslog_hosts_create(&syslog()->hosts, "x", candidate(), &err_), i);
    EXPECT_EQ(ZEXconfig_syslog_hosts_create(&syslog()->hosts, "x", candidate(), &err_), -1);
    EXPECT_EQ(text(), "Maximum number of syslog hosts: 64, delete some first");
    // A name longer than the field is refused, not cut.
    EXPECT_EQ(ZEXconfig_syslog_host_name_set(&syslog()->hosts.element[0], std::string(64, 'n').c_str()), -1);
    EXPECT_EQ(ZEXconfig_syslog_host_name_set(&syslog()->hosts.element[0], std::string(63, 'n').c_str()), 0);
}

TEST_F(LoggingTest, VrfDeletionSeesSyslogHosts) {
    // The host has no severity, which does not matter because nothing in this test validates the
    // candidate.
    ASSERT_EQ(load(R"({"vrfs":{"green":{}},"syslog":{"hosts":{"logs":{"host-ip":"192.0.2.1","vrf-instance":"green"}}}})"), 0)
        << captured();
    ZEXconfig_vrf_user_t user{};
    EXPECT_EQ(ZEXconfig_vrf_users_syslog_hosts(candidate(), "green", &user), 1);
    EXPECT_STREQ(user.text[0], "logs");
    // The search returns -1 when nothing matches, so the index is asserted before it is used on
    // the array.
    const int idx = ZEXconfig_vrfs_search(&candidate()->vrfs, "green", candidate(), nullptr);
    ASSERT_GE(idx, 0);
    // A VRF cannot be reset while a host still refers to it. The host must go first, and the
    // message names it so that it can be found.
    EXPECT_EQ(ZEXconfig_vrf_default(&candidate()->vrfs.element[idx], candidate(), &err_, 0), -1);
    EXPECT_EQ(text(), "VRF 'green' is used in syslog, remote hostname is 'logs' ");
    ASSERT_EQ(ZEXconfig_syslog_host_default(&syslog()->hosts.element[0], candidate(), &err_, 0), 0);
    // user still holds the text of the first call, so the return value alone tells that no host
    // uses the VRF now.
    EXPECT_EQ(ZEXconfig_vrf_users_syslog_hosts(candidate(), "green", &user), 0);
}

}  // namespace
