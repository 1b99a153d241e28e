// Format 404 has no QoS settings on loopback interfaces and no auxiliary
// lines, reads as texts what the formats before it stored as typed objects or
// bare keys (rule match criteria, WireGuard access addresses, OSPF instance
// networks, the subject names of PKI trustpoints) and keeps a switch per
// screen detector where they kept one log flag per screen.
#include <algorithm>
#include <cctype>
#include <string>

#include "migration/step_edit.hpp"
#include "migration/step_forms.hpp"
#include "migration/steps.h"
#include "migration/steps_193_281.hpp"
#include "migration/update_from_372.hpp"

namespace {

using namespace zex::mig;

int remove_loopback_qos(cJSON *root) {
    cJSON *loopbacks = cJSON_GetObjectItem(cJSON_GetObjectItem(root, "interfaces"), "loopbacks");
    for (cJSON *lo = loopbacks ? loopbacks->child : nullptr; lo; lo = lo->next)
        cJSON_DeleteItemFromObject(lo, "qos");
    return 0;
}

// The networks of an OSPF instance are keyed "network <prefix>".
int update_ospf_network_keys(cJSON *root) {
    for (const char *list : {"ospfs", "ipv6_ospfs"})
        for (cJSON *instance : members(at(root, {"routing", list}))) {
            cJSON *networks = cJSON_GetObjectItem(instance, "networks");
            for (cJSON *n : members(networks)) rename_json_attr(n, ospf_network_key(n->string).c_str());
            // A bare prefix and its keyed form name one network.
            drop_overridden_members(networks);
        }
    return 0;
}

// A screen's one log flag (formats 233 to 400) becomes the switches of the
// screen log that stand for each of the screen's detectors, all set as the
// flag was.
constexpr const char *kDdosLogs[] = {"dest-limit-log", "source-limit-log", "icmp-threshold-log", "udp-threshold-log",
                                     "syn-flood-log",  "land-log",         "winnuke-log",        "zero-port-log"};
constexpr const char *kPacketsLogs[] = {"icmp-frag-log", "udp-frag-log",      "icmp-large-log",
                                        "syn-frag-log",  "unknown-proto-log", "ip-frag-log"};
constexpr const char *kReconLogs[] = {"port-scan-log",    "ip-sweep-log",     "syn-fin-log",  "tcp-all-flags-log",
                                      "fin-no-ack-log",   "no-flag-log",      "spoofing-log", "reserved-log",
                                      "quench-log",       "echo-request-log", "time-exceeded-log",
                                      "unreachable-log"};

template <size_t N>
int detector_logs(cJSON *log, const char *key, const char *const (&switches)[N]) {
    cJSON *flag = cJSON_GetObjectItem(log, key);
    if (!cJSON_IsBool(flag)) return 0;
    Owned logs(cJSON_CreateObject());
    if (!logs) return -1;
    if (cJSON_IsTrue(flag))
        for (const char *s : switches)
            if (!put_bool(logs.get(), s, true)) return -1;
    return replace_in_place(log, flag, logs.release()) ? 0 : -1;
}

int update_screen_log_switches(cJSON *root) {
    cJSON *log = at(root, {"security", "firewall-screen-log"});
    if (!log) return 0;
    return detector_logs(log, "ddos", kDdosLogs) == 0 && detector_logs(log, "packets", kPacketsLogs) == 0 &&
                   detector_logs(log, "recon", kReconLogs) == 0
               ? 0
               : -1;
}

// The current router has the console, Telnet and SSH lines only: an
// auxiliary line (formats 233 to 400 key it "aux 1/0/<n>") has no place
// left.
int leave_out_aux_lines(cJSON *root) {
    cJSON *lines = at(root, {"access", "lines"});
    cJSON *auxes = cJSON_GetObjectItem(lines, "auxes");
    if (!auxes) return 0;
    for (cJSON *aux : members(auxes))
        left_out_json_value("update_from_400", element_path("access.lines.auxes", aux->string).c_str(), aux,
                            "the router has no auxiliary line");
    cJSON_Delete(cJSON_DetachItemViaPointer(lines, auxes));
    return 0;
}

// The attributes of a trustpoint's subject name, by the words a
// distinguished name writes them with.
constexpr const char *kSubjectAttributes[] = {"cn", "ou", "o", "l", "st", "c"};

// A trustpoint's subject was one text (the PKI server's, moved there by the
// upgrade from format 372); the current subject name holds its attributes
// one by one: "CN=ca.example,O=Example" (or "/CN=ca.example/O=
// Example") gives {"cn":"ca.example","o":"Example"}; a text without any
// attribute word is the common name. An attribute the subject name has no
// place for is left out with a warning.
Owned subject_name(const char *dn, const std::string &path) {
    Owned fields(cJSON_CreateObject());
    if (!fields) return nullptr;
    const std::string all = dn;
    if (all.find('=') == std::string::npos) {
        if (!all.empty() && !cJSON_AddStringToObject(fields.get(), "cn", dn)) return nullptr;
        return fields;
    }
    const char sep = all[0] == '/' ? '/' : ',';
    for (size_t pos = 0; pos <= all.size();) {
        size_t end = all.find(sep, pos);
        if (end == std::string::npos) end = all.size();
        std::string part = all.substr(pos, end - pos);
        pos = end + 1;
        const size_t b = part.find_first_not_of(' '), eq = part.find('=');
        if (b == std::string::npos) continue;
        std::string word = eq == std::string::npos ? "" : part.substr(b, eq - b);
        while (!word.empty() && word.back() == ' ') word.pop_back();
        for (char &ch : word) ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
        std::string value = eq == std::string::npos ? "" : part.substr(eq + 1);
        value.erase(0, value.find_first_not_of(' '));
        while (!value.empty() && value.back() == ' ') value.pop_back();
        const bool known = std::find_if(std::begin(kSubjectAttributes), std::end(kSubjectAttributes),
                                        [&](const char *k) { return word == k; }) != std::end(kSubjectAttributes);
        if (!known || value.empty() || cJSON_HasObjectItem(fields.get(), word.c_str())) {
            Owned held(cJSON_CreateString(part.c_str() + b));
            left_out_json_value("update_from_400", path.c_str(), held.get(),
                                "the subject name holds one each of cn, ou, o, l, st and c");
            continue;
        }
        if (!cJSON_AddStringToObject(fields.get(), word.c_str(), value.c_str())) return nullptr;
    }
    return fields;
}

int update_trustpoint_subject_names(cJSON *root) {
    for (cJSON *tp : members(at(root, {"crypto-pki", "trustpoints"}))) {
        cJSON *subject = cJSON_GetObjectItem(tp, "subject-name");
        if (!cJSON_IsString(subject)) continue;
        const std::string path = element_path("crypto-pki.trustpoints", tp->string) + ".subject-name";
        Owned fields = subject_name(text(subject), path);
        if (!fields || !replace_in_place(tp, subject, fields.release())) return -1;
    }
    return 0;
}

constexpr SubStep kSubSteps[] = {
    {remove_loopback_qos, "update_from_400"},
    {rules_match_to_text, "rules_match_to_text"},
    {s372::update_wireguard_access_addresses_to_text, "update_wireguard_access_addresses_to_text"},
    {update_ospf_network_keys, "update_ospf_network_keys"},
    {update_trustpoint_subject_names, "update_trustpoint_subject_names"},
    {update_screen_log_switches, "update_screen_log_switches"},
    {leave_out_aux_lines, "leave_out_aux_lines"},
};

}  // namespace

extern "C" int update_from_400(cJSON *root, int report, ZEXobject_error_description *err) {
    const Report rep{report, err};
    if (!zex::given(
            __func__, __LINE__, {{root, "root"}})) {
        ZEX_STEP_FAIL(rep, "<%s> update_from_400 error", __func__);
        return -1;
    }
    ZEX_LOG_DBG("<%s> updating from 400", __func__);
    return run_substeps(kSubSteps, root, rep, __func__, 404);
}

// What the step reads of a stored file of format 400 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"security.remote-access.wireguard-servers[s1].peers[1].access-addresses",
     R"({"data_type":"object-group","data":"lan"})"},
    {"interfaces.loopbacks[loopback 1].qos", R"({})"},
    {"routing.ospfs[ospf 1].networks[10.0.0.0/8]", R"({})"},
    {"crypto-pki.trustpoints[pki_server]", R"({"subject-name":"CN=ca.example","usage":"root-ca"})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"security.remote-access.wireguard-servers[s1].peers[1]", R"({"access-addresses":"object-group lan"})"},
    {"interfaces.loopbacks[loopback 1]", R"({})"},
    {"routing.ospfs[ospf 1].networks[network 10.0.0.0/8]", R"({})"},
    {"crypto-pki.trustpoints[pki_server].subject-name", R"({"cn":"ca.example"})"},
    {"crypto-pki.trustpoints[pki_server].usage", R"("root-ca")"},
};

const zex::mig::StepForms kStepForms{400, kStepReads, kStepWrites};

}  // namespace
