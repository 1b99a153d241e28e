// Text forms of the rule match values (type codes 27, 28, 30, 31, 32, 34, 35, 36),
// as load, save and the command line read and write them:
//   protocol        "[not ]<protocol>"                    ("any" initially)
//   address         "[not ]any" | "[not ]<prefix>" | "[not ]<first>-<last>"
//                   | "[not ]object-group <name>" (a network group)
//                   | "[not ]object-group domain-name <name>" | "[not ]object-group country <name>"
//   port            "[not ]any" | "[not ]<port or range>" | "[not ]object-group <name>"
//   address-port    "[not ]any" | "[not ]<address> <port>" | "[not ]object-group <name>"
//   ICMP            "[not ]<type name>" | "[not ]type <n>[ code <m>]"
//   MAC             "[not ]any" | "[not ]<mac>[ <mask>]" | "[not ]object-group <name>"
//   application     "[not ]<application group>"      ("" initially)
//   interface action "" (no port range) | "<first>-<last>"
// The initial value of each is the empty text.
#ifndef ZEX_PLATFORM_MATCH_CODECS_HPP
#define ZEX_PLATFORM_MATCH_CODECS_HPP

#include <cstddef>

namespace zex::refl::match {

int protocol_parse(const char *text, void *out);
int protocol_print(const void *v, char *buf, size_t size);
bool protocol_is_unset(const void *v);
void protocol_init(void *out);

int address_parse(const char *text, void *out);
int address_print(const void *v, char *buf, size_t size);
bool address_is_unset(const void *v);
void address_init(void *out);

int port_parse(const char *text, void *out);
int port_print(const void *v, char *buf, size_t size);
bool port_is_unset(const void *v);
void port_init(void *out);

int address_port_parse(const char *text, void *out);
int address_port_print(const void *v, char *buf, size_t size);
bool address_port_is_unset(const void *v);
void address_port_init(void *out);

int icmp_parse(const char *text, void *out);
int icmp_print(const void *v, char *buf, size_t size);
bool icmp_is_unset(const void *v);
void icmp_init(void *out);

int mac_parse(const char *text, void *out);
int mac_print(const void *v, char *buf, size_t size);
bool mac_is_unset(const void *v);
void mac_init(void *out);

int application_parse(const char *text, void *out);
int application_print(const void *v, char *buf, size_t size);
bool application_is_unset(const void *v);
void application_init(void *out);

int iface_action_parse(const char *text, void *out);
int iface_action_print(const void *v, char *buf, size_t size);
bool iface_action_is_unset(const void *v);
void iface_action_init(void *out);

}  // namespace zex::refl::match

#endif
