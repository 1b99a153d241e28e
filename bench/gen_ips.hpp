// The intrusion-prevention, antispam and mail-server part of the generated
// large router.
#ifndef ZEX_BENCH_GEN_IPS_HPP
#define ZEX_BENCH_GEN_IPS_HPP

#include <string>

#include "generator.hpp"

namespace zex::bench {

// Adds to the text of a file being written, which ends with the closing
// brace of its "security" node: inside that node, the IPS settings applying
// one policy (two vendors with their categories, the firewall's groups as
// its networks), 16 user categories and the user rules at the list's
// capacity (512: ordinary HTTP and TCP rules with content, HTTP, IP, TCP and
// threshold keywords and group networks, and advanced rules), and antispam
// profiles with their rules; then, at the root, the mail server and its
// domains. Every rule passes validation.
void gen_ips(std::string &out, const Sizes &s);

}  // namespace zex::bench

#endif
