// IKE and IPsec proposals: the lists, the completeness checks, the
// proposal-name lists with their creation rules and duplicate checks, the
// removal guards with their users, the IKE version rule, and load and save.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cJSON.h"

#include "fixture/block.hpp"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig_ike.h"

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// Proposals are made through the library's own create functions, while policies and gateways are
// written straight into their slots. A test can thus set up states that a load would refuse. The
// gateway memory belongs to the fixture; the candidate only points to it.
class ProposalsTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err_);
    }
    ZEXconfig_ike_t &ike() { return candidate()->security.ike; }
    ZEXconfig_ipsec_t &ipsec() { return candidate()->security.ipsec; }
    // Loads add to what the candidate already holds, which lets a test define a tunnel first and
    // its proposals later. Invalid JSON records a failure and returns -1.
    int load(const std::string &json) {
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    // Saves one node and its children as compact text, without spaces, so that tests can search
    // for exact fragments. The text from cJSON is allocated, so it is copied into the string
    // before it is freed.
    std::string save(const void *node) {
        JsonPtr j(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(node, nullptr, nullptr, j.get(), 0), 0);
        char *t = cJSON_PrintUnformatted(j.get());
        std::string s = t;
        free(t);
        return s;
    }
    // An IKE proposal created the way the framework creates one.
    ZEXconfig_ike_proposal_t &ike_proposal(const char *name, uint32_t auth, uint32_t enc, uint32_t dh) {
        // The create function returns the slot it took, or a negative number with the reason in
        // err_. Name and algorithms are filled in afterwards, so the caller gets a finished
        // proposal.
        const int i = ZEXconfig_ike_proposals_create(&ike().proposals, name, candidate(), &err_);
        EXPECT_GE(i, 0);
        auto &p = ike().proposals.element[i];
        ZEXconfig_ike_proposal_name_set(&p, name);
        p.authentication_algorithm = auth;
        p.encryption_algorithm = enc;
        p.dh_group = dh;
        return p;
    }
    // Leaves the PFS group at its initial value. Two proposals made here with the same protocol
    // and algorithms are therefore equal to the duplicate checks.
    ZEXconfig_ipsec_proposal_t &ipsec_proposal(const char *name, uint32_t protocol, uint32_t auth, uint32_t enc) {
        const int i = ZEXconfig_ipsec_proposals_create(&ipsec().proposals, name, candidate(), &err_);
        EXPECT_GE(i, 0);
        auto &p = ipsec().proposals.element[i];
        ZEXconfig_ipsec_proposal_name_set(&p, name);
        p.protocol = protocol;
        p.authentication_algorithm = auth;
        p.encryption_algorithm = enc;
        return p;
    }
    // A name added to a proposal-name list through its create.
    template <typename D>
    int add(D &descs, int (*create)(void *, const char *, void *, ZEXobject_error_description *), const char *name) {
        // Cleared on every call, so that the text a test compares belongs to this addition alone.
        ZEXobject_error_description_clear(&err_);
        // create checks the name and takes a slot but leaves the writing of the name to its
        // caller. Until the copy below, the slot is taken without its name, and the next addition
        // would meet it like that.
        const int i = create(&descs, name, candidate(), &err_);
        if (i >= 0) strcpy(descs.element[i].name, name);
        return i;
    }
    ZEXconfig_ike_policy_t &ike_policy(int slot, const char *name) {
        auto &p = ike().policies.element[slot];
        p.hdr.obj_flags |= ZEXobject_flag_active;
        strcpy(p.name, name);
        // The list finds its policy through this slot number. With a wrong number, the version
        // rule would look at the gateways of some other policy.
        p.proposals.policy_word = static_cast<uint32_t>(slot);
        return p;
    }
    ZEXconfig_ike_gateway_t *gateway(int slot, const char *name, const char *policy, uint32_t version) {
        // Zeroed memory that gateways_ later releases with free; the slot in the candidate gets a
        // plain pointer to it.
        auto *g = static_cast<ZEXconfig_ike_gateway_t *>(calloc(1, sizeof(ZEXconfig_ike_gateway_t)));
        g->hdr.obj_flags |= ZEXobject_flag_active;
        strcpy(g->name, name);
        strcpy(g->ike_policy, policy);
        g->version = version;
        ike().gateways.gateways[slot] = g;
        gateways_.emplace_back(g, &free);
        return g;
    }
    void TearDown() override {
        // The candidate's pointers go first, so that none is left pointing to memory that clear()
        // has released.
        for (int i = 0; i < ZEXCONFIG_IKE_GATEWAYS_CNT; ++i) ike().gateways.gateways[i] = nullptr;
        gateways_.clear();
    }
    ZEXobject_error_description err_{};
    std::vector<std::unique_ptr<ZEXconfig_ike_gateway_t, decltype(&free)>> gateways_;
};

TEST_F(ProposalsTest, FreshNodesHoldTheirInitialValues) {
    EXPECT_EQ(ike().uniqueids, 1u);
    EXPECT_EQ(ike().make_before_break, 0);
    EXPECT_STREQ(ZEXconfig_ike_uniqueids_stringize(ike().uniqueids), "never");
    // Slots 7 here and 499 below, the last one, are unused, which shows that the initial values
    // are set across the array and not only when a proposal is created.
    const auto &p = ike().proposals.element[7];
    EXPECT_FALSE(p.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(p.authentication_algorithm, 3u);
    EXPECT_EQ(p.dh_group, 1u);
    EXPECT_EQ(p.encryption_algorithm, 1u);
    const auto &q = ipsec().proposals.element[499];
    EXPECT_EQ(q.protocol, 2u);
    EXPECT_EQ(q.authentication_algorithm, 3u);
    EXPECT_EQ(q.encryption_algorithm, 1u);
    EXPECT_EQ(q.pfs, 0u);
}

TEST_F(ProposalsTest, UniqueidsAndDhGroupTexts) {
    uint32_t v = 7;
    EXPECT_EQ(ZEXconfig_ike_uniqueids_parse("keep", &v), 0);
    EXPECT_EQ(v, 3u);
    // Unknown text gives -1 and also overwrites the value with all bits set, so the previous
    // setting is gone after a failure. The other direction answers an unknown code with an empty
    // string and not with null.
    EXPECT_EQ(ZEXconfig_ike_uniqueids_parse("always", &v), -1);
    EXPECT_EQ(v, static_cast<uint32_t>(-1));
    EXPECT_STREQ(ZEXconfig_ike_uniqueids_stringize(9), "");
    // The stored code is not the group number: group 14 is stored as 4, and the number 14 is the
    // code of group 19. Mixing the two up would select another group without an error, so each
    // pair is tested in both directions.
    const struct {
        const char *text;
        uint32_t code;
    } groups[] = {{"1", 1}, {"5", 3}, {"14", 4}, {"22", 9}, {"19", 14}, {"21", 16}, {"31", 21}};
    for (const auto &g : groups) {
        EXPECT_EQ(ZEXconfig_ike_proposal_dh_group_parse(g.text, &v), 0);
        EXPECT_EQ(v, g.code) << g.text;
        EXPECT_STREQ(ZEXconfig_ike_proposal_dh_group_stringize(g.code), g.text);
    }
    // Emptied here so that the message found below can only come from the next call.
    ZEXlog_capture_clear();
    // Starts from a valid code to show that it is replaced. Unlike the uniqueids parser, this one
    // returns 0 for unknown text and reports it only through the value 0 and the log.
    v = 4;
    EXPECT_EQ(ZEXconfig_ike_proposal_dh_group_parse("3", &v), 0);
    EXPECT_EQ(v, 0u);
    EXPECT_NE(zex::test::captured().find("<ZEXconfig_ike_proposal_dh_group_parse> unknown dh group: '3'"),
              std::string::npos);
}

TEST_F(ProposalsTest, IkeProposalCheckNamesWhatIsMissing) {
    // Authentication 9 and encryption 36 are reported as missing and get a line each. With DH
    // group 0 or authentication 12, the proposal is refused with the bare heading, so a refusal
    // does not always name a setting. Success leaves the same heading, which makes the return code
    // the only proof.
    struct Case {
        uint32_t auth, enc, dh;
        int rc;
        const char *text;
    } cases[] = {
        {3, 1, 1, 0, "please, set these parameters for ike proposal 'p':"},
        {9, 36, 1, -1,
         "please, set these parameters for ike proposal 'p':\n\t 'authentication algorithm'\n\t 'encryption algorithm'"},
        {9, 1, 1, -1, "please, set these parameters for ike proposal 'p':\n\t 'authentication algorithm'"},
        {9, 36, 0, -1, "please, set these parameters for ike proposal 'p':"},
        {12, 1, 1, -1, "please, set these parameters for ike proposal 'p':"},
    };
    auto &p = ike_proposal("p", 3, 1, 1);
    // The check takes a slot number, which is the distance of the proposal from the start of the
    // array.
    const uint32_t idx = static_cast<uint32_t>(&p - ike().proposals.element);
    for (const Case &c : cases) {
        p.authentication_algorithm = c.auth;
        p.encryption_algorithm = c.enc;
        p.dh_group = c.dh;
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(ZEXconfig_check_ike_proposal(candidate(), idx, &err_), c.rc);
        EXPECT_STREQ(err_.text, c.text);
    }
    // 500 is one past the last slot and must be refused before the array is read; the slot after
    // 'p' is in range but unused, and is refused as well.
    EXPECT_EQ(ZEXconfig_check_ike_proposal(candidate(), 500, &err_), -1);
    EXPECT_EQ(ZEXconfig_check_ike_proposal(candidate(), idx + 1, &err_), -1);
}

TEST_F(ProposalsTest, IpsecProposalCheckFollowsTheProtocol) {
    // The protocol decides what is required. Protocol 2 needs both algorithms, while protocol 1
    // accepts encryption 36, which is reported as missing under protocol 2. Protocol 0 is refused
    // without a line.
    struct Case {
        uint32_t protocol, auth, enc;
        int rc;
        const char *lines;
    } cases[] = {
        {2, 3, 1, 0, ""},
        {2, 9, 36, -1, "\n\t 'authentication algorithm'\n\t 'encryption algorithm'"},
        {1, 3, 36, 0, ""},
        {1, 9, 1, -1, "\n\t 'authentication algorithm'"},
        {0, 3, 1, -1, ""},
    };
    auto &p = ipsec_proposal("q", 2, 3, 1);
    const uint32_t idx = static_cast<uint32_t>(&p - ipsec().proposals.element);
    for (const Case &c : cases) {
        p.protocol = c.protocol;
        p.authentication_algorithm = c.auth;
        p.encryption_algorithm = c.enc;
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(ZEXconfig_check_ipsec_proposal(candidate(), idx, &err_), c.rc);
        EXPECT_EQ(std::string(err_.text), std::string("please, set these parameters for ipsec proposal 'q':") + c.lines);
    }
}

TEST_F(ProposalsTest, FullListsRefuseTheNextProposal) {
    // Only the flag is set: a slot counts as taken through it, even when the proposal has no name.
    for (int i = 0; i < 500; ++i) ike().proposals.element[i].hdr.obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(ZEXconfig_ike_proposals_create(&ike().proposals, "x", candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "Maximum number of IKE proposals: 500, delete some first");
    for (int i = 0; i < 500; ++i) ipsec().proposals.element[i].hdr.obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(ZEXconfig_ipsec_proposals_create(&ipsec().proposals, "x", candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "Maximum number of IPsec proposals: 500, delete some first");
}

TEST_F(ProposalsTest, IkeNameListsRefuseUnknownAndEqualProposals) {
    // a and b have different names but the same parameters, and c differs in its encryption and
    // its group. The list compares parameters and not names, so b can't join a, but c can.
    ike_proposal("a", 3, 1, 1);
    ike_proposal("b", 3, 1, 1);
    ike_proposal("c", 4, 3, 4);
    auto &pol = ike_policy(0, "pol");
    EXPECT_EQ(add(pol.proposals, ZEXconfig_ike_proposal_descs_create, "nope"), -1);
    EXPECT_STREQ(err_.text, "IKE proposal 'nope' does not exist");
    EXPECT_EQ(add(pol.proposals, ZEXconfig_ike_proposal_descs_create, "a"), 0);
    // Adding the same name twice is caught by the parameter comparison too, which is why the
    // message names 'a' on both sides.
    EXPECT_EQ(add(pol.proposals, ZEXconfig_ike_proposal_descs_create, "a"), -1);
    EXPECT_STREQ(err_.text, "IKE proposals 'a' and 'a' have the same parameters");
    EXPECT_EQ(add(pol.proposals, ZEXconfig_ike_proposal_descs_create, "b"), -1);
    EXPECT_STREQ(err_.text, "IKE proposals 'b' and 'a' have the same parameters");
    // The result is slot 1, directly after 'a': the refused additions in between have not used up
    // any slot.
    EXPECT_EQ(add(pol.proposals, ZEXconfig_ike_proposal_descs_create, "c"), 1);
    // A listed name that is no proposal (any more) stops every later addition.
    pol.proposals.element[2].hdr.obj_flags |= ZEXobject_flag_active;
    // Slot 2 is the next free one after a and c. It is filled by hand because create would refuse
    // a name that no proposal has.
    strcpy(pol.proposals.element[2].name, "gone");
    // d exists and equals none of the listed proposals, so the unresolved name alone can be the
    // cause of the refusal.
    ike_proposal("d", 5, 3, 4);
    EXPECT_EQ(add(pol.proposals, ZEXconfig_ike_proposal_descs_create, "d"), -1);
    EXPECT_STREQ(err_.text, "IKE proposal name 'gone' is invalid");
}

TEST_F(ProposalsTest, IpsecNameListsKeepOneProtocol) {
    ipsec_proposal("esp1", 2, 3, 1);
    ipsec_proposal("esp2", 2, 3, 1);
    ipsec_proposal("ah1", 1, 3, 36);
    auto &pol = ipsec().policies.element[0];
    // The list is prepared together with its policy before the first addition, because create has
    // to tell a policy's list from a tunnel's: the two follow different rules, as the tunnel test
    // below shows.
    ZEXconfig_init_ipsec_proposal_descs(&pol.proposals, &pol);
    pol.hdr.type = ZEXconfig_type__ipsec_policy;
    EXPECT_EQ(add(pol.proposals, ZEXconfig_ipsec_proposal_descs_create, "esp1"), 0);
    // The two also differ in their encryption, so a comparison of all parameters would let them
    // pass. The protocol is a rule of its own, since one list can't mix protocols.
    EXPECT_EQ(add(pol.proposals, ZEXconfig_ipsec_proposal_descs_create, "ah1"), -1);
    EXPECT_STREQ(err_.text, "IPsec proposals 'ah1' and 'esp1' have different 'protocol' parameters which don't work together");
    EXPECT_EQ(add(pol.proposals, ZEXconfig_ipsec_proposal_descs_create, "esp1"), -1);
    EXPECT_STREQ(err_.text, "IPsec proposals 'esp1' and 'esp1' have the same parameters");
    EXPECT_EQ(add(pol.proposals, ZEXconfig_ipsec_proposal_descs_create, "esp2"), -1);
    EXPECT_STREQ(err_.text, "IPsec proposals 'esp2' and 'esp1' have the same parameters");
}

TEST_F(ProposalsTest, L2tpTunnelListsTakeAnyNameUntilFull) {
    auto &t = candidate()->tunnels.l2tps.element[0];
    // The tunnel declares its list with another type, so it has to be cast before the shared
    // functions can work on it.
    auto *descs = reinterpret_cast<ZEXconfig_ipsec_proposal_descs_t *>(t.ipsec_proposals);
    for (int i = 0; i < 8; ++i) {
        const std::string n = "n" + std::to_string(i);
        // No proposal with such a name exists. A policy's list would refuse it, but a tunnel's
        // list accepts it and leaves the lookup to the tunnel's check.
        EXPECT_EQ(add(*descs, ZEXconfig_ipsec_proposal_descs_create, n.c_str()), i);
    }
    EXPECT_EQ(add(*descs, ZEXconfig_ipsec_proposal_descs_create, "n9"), -1);
    EXPECT_STREQ(err_.text, "Maximum number of IPsec proposals: 8, delete some first");
    auto *ike_descs = reinterpret_cast<ZEXconfig_ike_proposal_descs_t *>(t.ike_proposals);
    // The same name fits in eight times, so a tunnel's list does not look for duplicates on
    // addition either; only its capacity stops the ninth.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(add(*ike_descs, ZEXconfig_ike_proposal_descs_create, "zz"), i);
    EXPECT_EQ(add(*ike_descs, ZEXconfig_ike_proposal_descs_create, "zz"), -1);
    EXPECT_STREQ(err_.text, "Maximum number of IKE proposal policies: 8, delete some first");
}

TEST_F(ProposalsTest, DuplicateChecksNameTheFirstPairInSlotOrder) {
    ike_proposal("p1", 3, 1, 1);
    ike_proposal("p2", 4, 1, 1);
    ike_proposal("p3", 4, 1, 1);
    // A list on the stack has no defined content, so it must be initialised before a flag is set
    // with |=; otherwise random slots could count as used.
    ZEXconfig_ike_proposal_descs_t l;
    ZEXconfig_init_ike_proposal_descs(&l, nullptr);
    const char *names[] = {"p1", "p2", "p3"};
    // Filled by hand, so that the list can hold equal proposals for the check to find.
    for (int i = 0; i < 3; ++i) {
        l.element[i].hdr.obj_flags |= ZEXobject_flag_active;
        strcpy(l.element[i].name, names[i]);
    }
    // p1 differs from both of the others in its authentication, so (p1, p2) and (p1, p3) pass and
    // (p2, p3) is the first equal pair. The caller's prefix is put in front of the message.
    EXPECT_EQ(ZEXconfig_ike_proposal_descs_check_for_duplicates(candidate(), &l, &err_, "check l2tp 1: "), -1);
    EXPECT_STREQ(err_.text,
                 "check l2tp 1: IKE proposals 'p2' and 'p3' have the same parameters. Consider deleting one of them");
    // A name that can't be resolved is an error of its own and is reported even though the
    // remaining p1 and p3 differ.
    strcpy(l.element[1].name, "gone");
    EXPECT_EQ(ZEXconfig_ike_proposal_descs_check_for_duplicates(candidate(), &l, &err_, "check l2tp 1: "), -1);
    EXPECT_STREQ(err_.text, "check l2tp 1: invalid IKE proposal 'gone' is set");
    // The slot keeps the name 'gone', but without the flag it is skipped. What remains is p1 with
    // authentication 3 and p3 with 4, which is no duplicate.
    l.element[1].hdr.obj_flags = 0;
    EXPECT_EQ(ZEXconfig_ike_proposal_descs_check_for_duplicates(candidate(), &l, &err_, "x: "), 0);

    ipsec_proposal("e1", 2, 3, 1);
    ipsec_proposal("a1", 1, 3, 1);
    ZEXconfig_ipsec_proposal_descs_t m;
    ZEXconfig_init_ipsec_proposal_descs(&m, nullptr);
    m.element[0].hdr.obj_flags |= ZEXobject_flag_active;
    strcpy(m.element[0].name, "e1");
    // Slots 1 and 2 stay unused, so the check has to walk past a gap and must not stop at the
    // first free slot.
    m.element[3].hdr.obj_flags |= ZEXobject_flag_active;
    strcpy(m.element[3].name, "a1");
    EXPECT_EQ(ZEXconfig_ipsec_proposal_descs_check_for_duplicates(candidate(), &m, &err_, "check L2TP s: "), -1);
    EXPECT_STREQ(err_.text,
                 "check L2TP s: IPsec proposals 'e1' and 'a1' have different 'protocol' parameters which don't work together");
}

TEST_F(ProposalsTest, RemovalIsRefusedWhilePoliciesOrTunnelsNameTheProposal) {
    auto &p = ike_proposal("used", 3, 1, 1);
    // The policy sits in slot 3 with unused slots before it, so the guard has to search beyond the
    // first free one.
    auto &pol = ike_policy(3, "pol3");
    EXPECT_EQ(add(pol.proposals, ZEXconfig_ike_proposal_descs_create, "used"), 0);
    auto &t = candidate()->tunnels.l2tps.element[0];
    t.hdr.obj_flags |= ZEXobject_flag_active;
    // Messages count tunnels from one: index 0 appears as tunnel 1 below.
    t.idx = 0;
    auto *td = reinterpret_cast<ZEXconfig_ike_proposal_descs_t *>(t.ike_proposals);
    EXPECT_EQ(add(*td, ZEXconfig_ike_proposal_descs_create, "used"), 0);
    // Both a policy and a tunnel name the proposal, and the policy is the one reported. The name
    // checked next is still there, so a refused removal has changed nothing that the users depend
    // on.
    EXPECT_EQ(ZEXconfig_ike_proposal_default(&p, candidate(), &err_, 2), -1);
    EXPECT_STREQ(err_.text, "this proposal is included in policy 'pol3'");
    EXPECT_STREQ(p.name, "used");
    // The policy's list still names the proposal, but an inactive policy no longer counts as a
    // user, so the guard goes on to the tunnel.
    pol.hdr.obj_flags = 0;
    EXPECT_EQ(ZEXconfig_ike_proposal_default(&p, candidate(), &err_, 2), -1);
    EXPECT_STREQ(err_.text, "this proposal is included in L2TP tunnel 1");
    // Here only the list entry is switched off while the tunnel stays active, which is enough to
    // release the proposal.
    td->element[0].hdr.obj_flags = 0;
    EXPECT_EQ(ZEXconfig_ike_proposal_default(&p, candidate(), &err_, 2), 0);
    EXPECT_FALSE(p.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(p.name[0], 0);
    // A node from the IPsec list is refused by the function for IKE proposals.
    EXPECT_EQ(ZEXconfig_ike_proposal_default(&ipsec().proposals.element[0], candidate(), &err_, 2), -1);

    auto &q = ipsec_proposal("esp", 2, 3, 1);
    auto *tq = reinterpret_cast<ZEXconfig_ipsec_proposal_descs_t *>(t.ipsec_proposals);
    EXPECT_EQ(add(*tq, ZEXconfig_ipsec_proposal_descs_create, "esp"), 0);
    // Resetting the whole list obeys the same guard: one proposal in use makes the call fail with
    // that proposal's reason.
    EXPECT_EQ(ZEXconfig_ipsec_proposals_default(&ipsec().proposals, candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "this proposal is included in L2TP tunnel 1");
    tq->element[0].hdr.obj_flags = 0;
    EXPECT_EQ(ZEXconfig_ipsec_proposals_default(&ipsec().proposals, candidate(), &err_), 0);
    EXPECT_FALSE(q.hdr.obj_flags & ZEXobject_flag_active);
}

TEST_F(ProposalsTest, CounterModeCiphersAreRefusedForV1OnlyGateways) {
    uint32_t code = 9;
    // There are three results: 1 for a cipher that IKE v1 does not support, 0 for one it does, and
    // -1 for null. A caller that tests only for non-zero would take the error for a yes.
    EXPECT_EQ(ZEXconfig_ike_version_1_is_not_support_encryption_algorithm(&code), 1);
    code = 11;
    EXPECT_EQ(ZEXconfig_ike_version_1_is_not_support_encryption_algorithm(&code), 0);
    EXPECT_EQ(ZEXconfig_ike_version_1_is_not_support_encryption_algorithm(nullptr), -1);

    // Starts with a cipher that v1 accepts, so that it can be listed before the counter-mode value
    // is proposed for it.
    auto &p = ike_proposal("ctr", 3, 1, 1);
    auto &pol = ike_policy(0, "pol");
    EXPECT_EQ(add(pol.proposals, ZEXconfig_ike_proposal_descs_create, "ctr"), 0);
    const uint32_t aes128ctr = 8;
    // Only a v2-only gateway uses the policy: accepted.
    gateway(0, "g2", "pol", 2);
    EXPECT_EQ(ZEXconfig_check_ike_proposal_encryption_algorithm(candidate(), &p, &aes128ctr, 4, &err_), 0);
    // The check goes from the proposal to the policies that list it, and from there to the
    // gateways that name those policies. One v1-only gateway is enough to refuse the value, even
    // with a v2-only one beside it.
    gateway(1, "g1", "pol", 1);
    EXPECT_EQ(ZEXconfig_check_ike_proposal_encryption_algorithm(candidate(), &p, &aes128ctr, 4, &err_), -1);
    EXPECT_STREQ(err_.text,
                 "IKE policy 'pol' cannot use IKE proposal 'ctr':\nIKE policy 'pol' is used by gateway 'g1',\nwhich is "
                 "configured to use IKE version v1-only,\nbut IKE version v1-only does not support encryption "
                 "'aes128ctr'\nwhich is used by IKE proposal 'ctr'.");
    // The size is checked before the value is used: 2 bytes can't hold the 32-bit code, and the
    // message is about the size although the v1-only gateway would also be a reason.
    EXPECT_EQ(ZEXconfig_check_ike_proposal_encryption_algorithm(candidate(), &p, &aes128ctr, 2, &err_), -1);
    EXPECT_STREQ(err_.text, "check IKE proposal 'ctr': encryption algorithm value have wrong size");
    // The walk ends at the first gateway not in use.
    ike().gateways.gateways[0]->hdr.obj_flags = 0;
    EXPECT_EQ(ZEXconfig_check_ike_proposal_encryption_algorithm(candidate(), &p, &aes128ctr, 4, &err_), 0);
    // Adding a counter-mode proposal to the policy's list is refused likewise.
    ike().gateways.gateways[0]->hdr.obj_flags = ZEXobject_flag_active;
    // Differs from 'ctr' in every parameter, so the duplicate check can't be what refuses it.
    ike_proposal("ctr2", 4, 10, 4);
    EXPECT_EQ(add(pol.proposals, ZEXconfig_ike_proposal_descs_create, "ctr2"), -1);
    EXPECT_NE(std::string(err_.text).find("does not support encryption 'aes256ctr'"), std::string::npos);
}

TEST_F(ProposalsTest, ProposalsLoadAndSaveUnderTheirKeys) {
    const std::string text =
        R"({"security":{"ike":{"make-before-break":true,"uniqueids":"replace","proposals":{"ike1":{"authentication-algorithm":"sha256","dh-group":"14","encryption-algorithm":"aes256"}}},)"
        R"("ipsec":{"proposals":{"esp1":{"authentication-algorithm":"sha1","encryption-algorithm":"aes128gcm16","protocol":"esp","pfs":"19"}}}}})";
    ASSERT_EQ(load(text), 0);
    const int i = ZEXconfig_ike_proposals_search(&ike().proposals, "ike1", candidate());
    ASSERT_GE(i, 0);
    // The texts of the file become codes: group "14" is stored as 4, and the PFS group "19" below
    // as 14, the same numbering that the DH groups use.
    EXPECT_EQ(ike().proposals.element[i].dh_group, 4u);
    EXPECT_EQ(ike().uniqueids, 2u);
    const int j = ZEXconfig_ipsec_proposals_search(&ipsec().proposals, "esp1", candidate());
    ASSERT_GE(j, 0);
    EXPECT_EQ(ipsec().proposals.element[j].pfs, 14u);
    EXPECT_EQ(ipsec().proposals.element[j].encryption_algorithm, 26u);
    // sha256 is the proposal's initial value, which a save leaves out.
    const std::string saved = save(&ike());
    // rfind with position 0 can only match at the very start, so this tests for a prefix and with
    // it the order in which the two settings are written.
    EXPECT_EQ(saved.rfind(R"({"make-before-break":true,"uniqueids":"replace",)", 0), 0u) << saved;
    EXPECT_NE(saved.find(R"("proposals":{"ike1":{"dh-group":"14","encryption-algorithm":"aes256"}})"), std::string::npos)
        << saved;
    EXPECT_EQ(load(R"({"security":{"ike":{"uniqueids":"sometimes"}}})"), -1);
}

// What an IKE proposal loads it saves: a DH group outside the table is
// refused at load (an unset group would be saved as none and reloaded as
// group 1, here equal to another proposal the policy lists). An unknown PFS
// group of an IPsec proposal still loads as unset, its initial value, and
// comes back as such.
TEST_F(ProposalsTest, UnknownDhGroupsAreRefusedAtLoadUnknownPfsLoadsUnset) {
    const std::string ike_text =
        R"({"security":{"ike":{"proposals":{"a":{},"c":{"dh-group":"%s"}},)"
        R"("policies":{"p1":{"mode":"aggressive","proposals":{"a":{},"c":{}}}}}}})";
    // Puts the group text in place of the %s mark, so that every case loads the same document
    // apart from the group of proposal c.
    auto with = [&](const char *group) {
        std::string t = ike_text;
        t.replace(t.find("%s"), 2, group);
        return t;
    };
    for (const char *bad : {"09", "3", ""}) {
        SCOPED_TRACE(bad);
        // Reset in each round, because a refused load may already have stored part of its document
        // and the next one would build on it.
        zex::test::reset_root(candidate());
        ZEXlog_capture_clear();
        EXPECT_EQ(load(with(bad)), -1);
        EXPECT_NE(zex::test::captured().find(std::string("unknown dh group: '") + bad + "'"), std::string::npos)
            << zex::test::captured();
        // The parser itself returns 0 for an unknown group, so the refusal has to come from the
        // load. Hence two messages are expected: the parser's and the one that names the key.
        EXPECT_NE(zex::test::captured().find("dh-group: unknown value"), std::string::npos) << zex::test::captured();
    }
    zex::test::reset_root(candidate());
    // Group 2 is known and differs from the initial group 1 that proposal a keeps, so the policy
    // can list both.
    ASSERT_EQ(load(with("2")), 0) << zex::test::captured();
    const std::string saved = save(&ike());
    EXPECT_NE(saved.find(R"("c":{"dh-group":"2"})"), std::string::npos) << saved;

    zex::test::reset_root(candidate());
    ASSERT_EQ(load(R"({"security":{"ipsec":{"proposals":{"e":{"protocol":"esp","pfs":"09"}}}}})"), 0);
    const int j = ZEXconfig_ipsec_proposals_search(&ipsec().proposals, "e", candidate());
    ASSERT_GE(j, 0);
    EXPECT_EQ(ipsec().proposals.element[j].pfs, 0u);
    const std::string pfs_saved = save(&ipsec());
    // The value 0 equals the initial one and is left out of the save, so loading the saved text
    // gives an unset group again.
    EXPECT_EQ(pfs_saved.find("pfs"), std::string::npos) << pfs_saved;
}

}  // namespace

namespace {

// The L2TP tunnels' check reaches the proposal lists and their duplicate
// checks.
TEST_F(ProposalsTest, L2tpTunnelCheckResolvesItsProposalNames) {
    // The text is left open after the authentication method; the caller adds the proposal names
    // and the closing braces.
    const std::string tunnel =
        R"({"ppp-users":{"l2tp-client 1 bob":{"enable":true}},"tunnels":{"l2tps":{"l2tp 1":{"enable":true,"remote-address":"198.51.100.77","ipsec-authentication-method":"none",)";
    // The load succeeds although neither proposal exists, because a tunnel's list takes names
    // unchecked. The check below is the first to look them up.
    ASSERT_EQ(load(tunnel + R"("ike-proposals":{"ike-a":{},"ike-b":{}}}}}})"), 0) << zex::test::captured();
    EXPECT_EQ(ZEXconfig_check_tunnels_l2tp(cfgs(), 0, &err_), -1);
    EXPECT_STREQ(err_.text, "IKE proposal 'ike-a' does not exist");
    // Adds the two proposals beside the tunnel that is already loaded. Both keep the initial
    // values, so the names now resolve but the check moves on to the duplicates.
    ASSERT_EQ(load(R"({"security":{"ike":{"proposals":{"ike-a":{},"ike-b":{}}}}})"), 0);
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_tunnels_l2tp(cfgs(), 0, &err_), -1);
    EXPECT_STREQ(err_.text, "check l2tp 1: IKE proposals 'ike-a' and 'ike-b' have the same parameters. Consider deleting one of them");
    // Changes only the group of the existing ike-b. That makes the pair differ, and the same
    // tunnel passes without having been touched.
    ASSERT_EQ(load(R"({"security":{"ike":{"proposals":{"ike-b":{"dh-group":"19"}}}}})"), 0);
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_tunnels_l2tp(cfgs(), 0, &err_), 0) << err_.text;
}

}  // namespace
