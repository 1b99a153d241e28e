/*
 * Access control and AAA: the top-level nodes "access", "auth-guard".
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_ACCESS_H
#define ZEXCONFIG_ACCESS_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"
#include "zexconfig_aaa.h"
#include "zexconfig_ip_source.h"
#include "zexconfig_password.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* ---- local users (446-449) ---------------------------------------------- */
#define ZEXCONFIG_ACCESS_USERS_CNT 16
/* Ten key slots per user. The slots are 4-byte pointers inside the user record, so one more slot
   adds 4 bytes to each of the 16 users: the user grows from 2319 to 2323 bytes, the users list by
   64, and each field after "users" in the access record moves by 64. The size and offset
   assertions must then change together. */
#define ZEXCONFIG_ACCESS_PUBKEYS_CNT 10
/* One size serves names and the fields that refer to them: user names, VRF names, method list
   names and the list names a terminal line stores. It counts the terminating zero, so a terminated
   name has at most 31 characters. Keeping both sides on this constant means that a list name that
   fits its list also fits the line that refers to it. */
#define ZEXCONFIG_ACCESS_NAME_SIZE 32

/* Holds the name of a key file and not the key itself. The object header takes 9 bytes, which the
   assertion below shows: 41 = 9 + 32. The other size sums in this header start from the same 9. */
typedef struct ZEX_PACKED ZEXconfig_access_user_pubkey {
    ZEXobject_header_t hdr;
    char pubkey_filename[ZEXCONFIG_ACCESS_NAME_SIZE]; /* the name and "pubkey-filename" */
} ZEXconfig_access_user_pubkey_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_user_pubkey_t) == 41, "access_user_pubkey record size");

typedef struct ZEX_PACKED ZEXconfig_access_user_pubkeys {
    ZEXobject_header_t hdr;
    /* The slots are pointers, so an unused one can be null and must be tested before it is read,
       as logical_vrf does for the Q-in-Q list. A plain struct copy of this list copies the
       pointers, and both copies then share the same key records. */
    ZEXconfig_access_user_pubkey_t *element[ZEXCONFIG_ACCESS_PUBKEYS_CNT];
} ZEXconfig_access_user_pubkeys_t;
/* 49 = 9 + 10 * 4, so the layout holds for a build with 4-byte pointers. With 8-byte pointers the
   size would be 89 and compilation stops here. The other lists of pointers below depend on this
   too. */
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_user_pubkeys_t) == 49, "access_user_pubkeys record size");

/* The values are stored as plain uint32_t in the user record, so the numbers are part of the data
   layout: renumbering changes the meaning of records already filled. A zeroed field reads as
   password authentication. */
enum { ZEXconfig_access_ssh_auth_password = 0, ZEXconfig_access_ssh_auth_pubkey = 1, ZEXconfig_access_ssh_auth_both = 2 };
/* Stored in user_mode in the same way; a zeroed field reads as the cli mode. The techsupport value
   is the one that ZEXconfig_access_mode_techsupport_is_enable looks for among the users of a root. */
enum { ZEXconfig_access_user_mode_cli = 0, ZEXconfig_access_user_mode_techsupport = 1, ZEXconfig_access_user_mode_sftp = 2 };

/* The record is packed, so no padding separates its members and many integers lie at odd offsets,
   perm_level at 2257 for one. Read them through the member or copy them with memcpy, as rib_of
   does for the VRF counters; a plain uint32_t pointer to such a field may be misaligned. */
typedef struct ZEX_PACKED ZEXconfig_access_user {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_ACCESS_NAME_SIZE];
    char alias[ZEXCONFIG_ACCESS_NAME_SIZE];            /* "alias" */
    /* Takes 2184 bytes, the distance from its offset 73 to perm_level at 2257, and so makes up
       nearly all of the record. A change in the size of the hash type breaks the offset assertions
       for users and the size of the enable passwords alike. */
    ZEXconfig_password_hash_t hash;                     /* "hash" */
    uint32_t perm_level;                                /* "perm_level" */
    uint32_t ssh_authentication_method;                 /* "ssh-authentication-method" */
    uint32_t user_mode;                                 /* "user-mode" */
    /* A single byte between two larger members: it lies at 2269 and puts the key list at 2270.
       Widening it would shift the list and the record size. */
    uint8_t local_authentication_pubkey;                /* "local-authentication-pubkey" */
    /* The list itself is embedded, while its key records are reached through pointers. Copying a
       user by assignment therefore does not duplicate the keys. */
    ZEXconfig_access_user_pubkeys_t pubkeys;            /* "pubkeys" */
} ZEXconfig_access_user_t;
/* The sum is 9 + 32 + 32 + 2184 + 3 * 4 + 1 + 49 = 2319. The offset checks after it catch two
   changes that cancel out in the total, such as swapping members of equal size. */
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_user_t) == 2319, "access_user record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_user_t, hash) == 73, "user hash at 73");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_user_t, perm_level) == 2257, "user perm_level at 2257");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_user_t, user_mode) == 2265, "user user-mode at 2265");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_user_t, pubkeys) == 2270, "user pubkeys at 2270");

/* The users lie in the list by value, so each of the 16 slots exists whether or not it holds a
   user. A pass over the list has to test the in-use state of each element, as the VRF queries do
   for their own list, since there is no null slot to skip. The size is 9 + 16 * 2319 = 37113. */
typedef struct ZEX_PACKED ZEXconfig_access_users {
    ZEXobject_header_t hdr;
    ZEXconfig_access_user_t element[ZEXCONFIG_ACCESS_USERS_CNT];
} ZEXconfig_access_users_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_users_t) == 37113, "access_users record size");

/* ---- enable passwords (452, 453) ------------------------------------------ */
#define ZEXCONFIG_ACCESS_ENABLE_PASSWORDS_CNT 14
/* One record per privilege level, with the level itself as the key. No text name is stored: the
   name is made from perm_level, so level 7 is called "enable 7". */
typedef struct ZEX_PACKED ZEXconfig_access_enable_password {
    ZEXobject_header_t hdr;
    uint32_t perm_level;                /* the name "enable %d" */
    ZEXconfig_password_hash_t hash;     /* "hash" */
} ZEXconfig_access_enable_password_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_enable_password_t) == 2197, "access_enable_password record size");
/* The 14 elements are held by value, which gives 9 + 14 * 2197 = 30767 bytes. Free slots are told
   by their in-use state and not by a null pointer. */
typedef struct ZEX_PACKED ZEXconfig_access_enable_passwords {
    ZEXobject_header_t hdr;
    ZEXconfig_access_enable_password_t element[ZEXCONFIG_ACCESS_ENABLE_PASSWORDS_CNT];
} ZEXconfig_access_enable_passwords_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_enable_passwords_t) == 30767, "access_enable_passwords record size");

/* ---- RADIUS, TACACS+ and LDAP servers (454-462) ---------------------------- */
#define ZEXCONFIG_ACCESS_SERVERS_CNT 8
/* Values common to the RADIUS servers. timeout and retransmit exist here and in each server record
   as separate fields, so setting one place does not change the bytes of the other. */
typedef struct ZEX_PACKED ZEXconfig_access_radius_server_global {
    ZEXobject_header_t hdr;
    uint32_t timeout;     /* "timeout" */
    uint32_t retransmit;  /* "retransmit" */
    uint32_t dscp;        /* "dscp" */
} ZEXconfig_access_radius_server_global_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_radius_server_global_t) == 21, "access_radius_server_global record size");

typedef struct ZEX_PACKED ZEXconfig_access_radius_server {
    ZEXobject_header_t hdr;
    /* Together with vrf this is the key of the record: the same address in two VRFs gives two
       different names and so two elements. The type takes 36 bytes, because the VRF name after it
       starts at 45. */
    network_ip_address_t address;                 /* name: "IP [VRF]" */
    char vrf[ZEXCONFIG_ACCESS_NAME_SIZE];
    char description[256];                        /* "description" */
    /* Takes 524 bytes, from 333 up to timeout at 857. The TACACS+ server and the LDAP root
       password use the same type, so a change in its size moves fields in all three records. */
    ZEXconfig_password_t key;                     /* "key" */
    uint32_t timeout;                             /* "timeout" */
    uint32_t priority;                            /* "priority" */
    uint32_t usage;                               /* "usage" */
    /* The source for requests to this server. ZEXconfig_access_radius_servers_search_by_desc
       compares an interface with it, and the reset of an interface is refused while a server in
       use names that interface. */
    ZEXconfig_ip_source_t ip_source;              /* "ip-source" */
    uint32_t retransmit;                          /* "retransmit" */
    uint32_t auth_port;                           /* "auth-port" */
    uint32_t acct_port;                           /* "acct-port" */
    uint32_t dead_interval;                       /* "dead-interval" */
} ZEXconfig_access_radius_server_t;
/* 925 = 9 + 36 + 32 + 256 + 524 + 3 * 4 + 40 + 4 * 4. The 40 is the size of the source value,
   which the checks here do not state directly. */
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_radius_server_t) == 925, "access_radius_server record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_radius_server_t, key) == 333, "radius key at 333");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_radius_server_t, usage) == 865, "radius usage at 865");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_radius_server_t, ip_source) == 869, "radius ip-source at 869");
typedef struct ZEX_PACKED ZEXconfig_access_radius_servers {
    ZEXobject_header_t hdr;
    ZEXconfig_access_radius_server_t element[ZEXCONFIG_ACCESS_SERVERS_CNT];
} ZEXconfig_access_radius_servers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_radius_servers_t) == 7409, "access_radius_servers record size");

typedef struct ZEX_PACKED ZEXconfig_access_tacacs_server_global {
    ZEXobject_header_t hdr;
    uint32_t timeout;
    uint32_t dscp;
} ZEXconfig_access_tacacs_server_global_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_tacacs_server_global_t) == 17, "access_tacacs_server_global record size");
/* Resembles the RADIUS record but is not interchangeable with it. The port comes before the VRF
   name, so vrf starts at 49 here and at 45 there. Code shared between the two kinds has to go
   through the members and must not cast one record to the other. */
typedef struct ZEX_PACKED ZEXconfig_access_tacacs_server {
    ZEXobject_header_t hdr;
    network_ip_address_t address;
    uint32_t port;
    char vrf[ZEXCONFIG_ACCESS_NAME_SIZE];
    char description[256];
    ZEXconfig_password_t key;
    uint32_t timeout;
    uint32_t priority;
    ZEXconfig_ip_source_t ip_source;
} ZEXconfig_access_tacacs_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_tacacs_server_t) == 909, "access_tacacs_server record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_tacacs_server_t, key) == 337, "tacacs key at 337");
/* The source lies at 869 in the RADIUS record as well, but by a different sum: there three
   integers follow a key at 333, here two follow a key at 337. The equal number is no sign of a
   common layout. */
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_tacacs_server_t, ip_source) == 869, "tacacs ip-source at 869");
typedef struct ZEX_PACKED ZEXconfig_access_tacacs_servers {
    ZEXobject_header_t hdr;
    ZEXconfig_access_tacacs_server_t element[ZEXCONFIG_ACCESS_SERVERS_CNT];
} ZEXconfig_access_tacacs_servers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_tacacs_servers_t) == 7281, "access_tacacs_servers record size");

/* Holds the settings shared by the LDAP servers, among them the bind password and the timeouts.
   The server record further down has no password or timeout of its own, unlike the RADIUS and
   TACACS+ servers. */
typedef struct ZEX_PACKED ZEXconfig_access_ldap_server_global {
    ZEXobject_header_t hdr;
    char base_dn[256];
    char root_dn[256];
    ZEXconfig_password_t root_password;
    char naming_attribute[128];
    char privilege_level_attribute[128];
    char user_object_class[128];
    uint32_t bind_timeout;
    uint32_t search_timeout;
    uint32_t search_scope;
    uint32_t dscp;
    /* One byte, which puts ssl_cert at the even offset 1446 after the four integers that start at
       1429. The last member is also a single byte and ends the record at 1575. */
    uint8_t ssl_enable;
    char ssl_cert[128];
    /* The sense is negative: a nonzero value turns the check of the peer off, so a zeroed field
       leaves it on. Take care not to invert it when mapping it to a setting with a positive sense. */
    uint8_t ssl_check_peer_disable;
} ZEXconfig_access_ldap_server_global_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_ldap_server_global_t) == 1575, "access_ldap_server_global record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_ldap_server_global_t, root_password) == 521, "ldap root-password at 521");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_ldap_server_global_t, bind_timeout) == 1429, "ldap bind-timeout at 1429");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_ldap_server_global_t, ssl_cert) == 1446, "ldap ssl-cert at 1446");
/* Keeps the order address, port, VRF, description of the TACACS+ record, but has no key and no
   timeout after the description. Its source therefore starts at 341, and the record ends at 381. */
typedef struct ZEX_PACKED ZEXconfig_access_ldap_server {
    ZEXobject_header_t hdr;
    network_ip_address_t address;   /* IPv4, IPv6 or a DNS name (version 4) */
    uint32_t port;
    char vrf[ZEXCONFIG_ACCESS_NAME_SIZE];
    char description[256];
    uint32_t priority;
    ZEXconfig_ip_source_t ip_source;
} ZEXconfig_access_ldap_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_ldap_server_t) == 381, "access_ldap_server record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_ldap_server_t, ip_source) == 341, "ldap ip-source at 341");
typedef struct ZEX_PACKED ZEXconfig_access_ldap_servers {
    ZEXobject_header_t hdr;
    ZEXconfig_access_ldap_server_t element[ZEXCONFIG_ACCESS_SERVERS_CNT];
} ZEXconfig_access_ldap_servers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_ldap_servers_t) == 3057, "access_ldap_servers record size");

/* ---- AAA method lists (463-468) -------------------------------------------- */
#define ZEXCONFIG_ACCESS_AAA_LISTS_CNT 8
/* Method codes of login and enable lists. */
enum { ZEXconfig_aaa_method_none = 0, ZEXconfig_aaa_method_local = 1, ZEXconfig_aaa_method_radius = 2,
       /* These numbers hold for login and enable lists only. TACACS+ is 3 here, 2 in an
          authorization list, 2 in the login accounting and 1 in the command accounting, so a code
          must not be carried from one array to another without translation. */
       ZEXconfig_aaa_method_tacacs = 3, ZEXconfig_aaa_method_ldap = 4 };
typedef struct ZEX_PACKED ZEXconfig_access_aaa_list {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_ACCESS_NAME_SIZE];
    /* One code per slot, with 0 for no method. The codes 3, 1, 0, 0 read as TACACS+, local, none,
       none. Four slots are just enough for each of the four real methods to appear once. */
    uint32_t methods[4];   /* "methods" */
} ZEXconfig_access_aaa_list_t;   /* a login (464) or enable (466) list */
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_aaa_list_t) == 57, "access_aaa_login_list record size");
/* Two names for one type. The compiler will not catch a login list passed where an enable list is
   meant, and a field added for one kind also enlarges the other; both lists of lists in the access
   record would grow. */
typedef ZEXconfig_access_aaa_list_t ZEXconfig_access_aaa_login_list_t;
typedef ZEXconfig_access_aaa_list_t ZEXconfig_access_aaa_enable_list_t;
/* By value, 9 + 8 * 57 = 465 bytes. The authorization lists below use the same count but keep
   pointers, so the two need different loops: an in-use test here, a null test first there. */
typedef struct ZEX_PACKED ZEXconfig_access_aaa_lists {
    ZEXobject_header_t hdr;
    ZEXconfig_access_aaa_list_t element[ZEXCONFIG_ACCESS_AAA_LISTS_CNT];
} ZEXconfig_access_aaa_lists_t;  /* login (463) or enable (465) lists */
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_aaa_lists_t) == 465, "access_aaa_login_lists record size");
typedef struct ZEX_PACKED ZEXconfig_access_aaa_author_list {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_ACCESS_NAME_SIZE];
    /* Has a coding of its own: 2 is TACACS+ here, while 2 in a login or enable list is RADIUS. */
    uint32_t methods[2];   /* "methods": 1 the default method, 2 TACACS+ */
} ZEXconfig_access_aaa_author_list_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_aaa_author_list_t) == 49, "access_aaa_author_list record size");
typedef struct ZEX_PACKED ZEXconfig_access_aaa_author_lists {
    ZEXobject_header_t hdr;
    /* Slots by pointer, unlike the login and enable lists, which gives 9 + 8 * 4 = 41 bytes. This
       is why a clear and a default_get are declared for the authorization lists and not for the
       other two kinds. */
    ZEXconfig_access_aaa_author_list_t *element[ZEXCONFIG_ACCESS_AAA_LISTS_CNT];
} ZEXconfig_access_aaa_author_lists_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_aaa_author_lists_t) == 41, "access_aaa_author_lists record size");

/* ---- terminal lines (469-472) ---------------------------------------------- */
typedef struct ZEX_PACKED ZEXconfig_access_line {
    ZEXobject_header_t hdr;
    /* A method list is referred to by its name and not by a slot or pointer. Renaming or removing
       a list does not change this text by itself, so the reference has to be checked again against
       the lists of the same configuration. */
    char login_list[ZEXCONFIG_ACCESS_NAME_SIZE];   /* "login-list" */
    char enable_list[ZEXCONFIG_ACCESS_NAME_SIZE];  /* "enable-list" */
    char author_list[ZEXCONFIG_ACCESS_NAME_SIZE];  /* "author-list" */
    uint32_t exec_timeout;                         /* "exec-timeout" */
} ZEXconfig_access_line_t;   /* telnet (471) and ssh (472) */
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_line_t) == 109, "access_lines_telnet record size");
typedef struct ZEX_PACKED ZEXconfig_access_lines_console {
    /* Being the first member, the line shares its address with the console record, and the object
       header shares it too. Code that handles a telnet or ssh line can thus take the address of
       this member. The path to a field is one step longer: console.line.login_list against
       telnet.login_list. */
    ZEXconfig_access_line_t line;
    uint8_t aaa_disable;                           /* "aaa-disable" */
} ZEXconfig_access_lines_console_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_lines_console_t) == 110, "access_lines_console record size");
/* 337 = 9 + 110 + 109 + 109. The console is the larger one because of its extra byte, so the three
   members cannot be walked as an array. */
typedef struct ZEX_PACKED ZEXconfig_access_lines {
    ZEXobject_header_t hdr;
    ZEXconfig_access_lines_console_t console;
    ZEXconfig_access_line_t telnet;
    ZEXconfig_access_line_t ssh;
} ZEXconfig_access_lines_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_lines_t) == 337, "access_lines record size");

/* ---- accounting, attempts, source VRFs (473-475) ---------------------------- */
typedef struct ZEX_PACKED ZEXconfig_access_aaa_accounting {
    ZEXobject_header_t hdr;
    /* Two slots, one for each of the two codes. Note that 1 is RADIUS here but TACACS+ in
       commands_methods right below. */
    uint32_t login_methods[2];     /* "login-methods": 1 RADIUS, 2 TACACS+ */
    /* An array of one, so it has the same form as login_methods and is passed by pointer and size
       in the same way to its check. */
    uint32_t commands_methods[1];  /* "commands-methods": 1 TACACS+ */
} ZEXconfig_access_aaa_accounting_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_aaa_accounting_t) == 21, "access_aaa_accounting record size");
typedef struct ZEX_PACKED ZEXconfig_access_aaa_attempts {
    ZEXobject_header_t hdr;
    uint32_t limit;        /* "limit" */
    uint32_t unlock_time;  /* "unlock-time" */
} ZEXconfig_access_aaa_attempts_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_aaa_attempts_t) == 17, "access_aaa_attempts record size");
/* One VRF name per service, 9 + 6 * 32 = 201 bytes. Each field is text that names a VRF and not a
   link to its record, and each has a check of its own, generated further down from the member's
   name. */
typedef struct ZEX_PACKED ZEXconfig_access_source_vrf {
    ZEXobject_header_t hdr;
    char ssh[ZEXCONFIG_ACCESS_NAME_SIZE];
    char ftp[ZEXCONFIG_ACCESS_NAME_SIZE];
    char sftp[ZEXCONFIG_ACCESS_NAME_SIZE];
    char scp[ZEXCONFIG_ACCESS_NAME_SIZE];
    char tftp[ZEXCONFIG_ACCESS_NAME_SIZE];
    char http[ZEXCONFIG_ACCESS_NAME_SIZE];
} ZEXconfig_access_source_vrf_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_source_vrf_t) == 201, "access_source_vrf record size");

/* ---- command privileges and aliases (450, 451, 476, 477) --------------------- */
#define ZEXCONFIG_ACCESS_COMMANDS_CNT 200
/* Sets the number of pointer slots and not of records: 200 * 4 + 9 = 809 bytes, the same as for
   the commands. The records themselves lie outside the access record and do not count towards its
   size. */
#define ZEXCONFIG_ACCESS_ALIASES_CNT 200
typedef struct ZEX_PACKED ZEXconfig_access_command {
    ZEXobject_header_t hdr;
    /* Forms the key together with command, so one command text may occur once in each mode. The
       type is signed because of the -1; the comparison with a uint32_t mode needs a cast made on
       purpose. */
    int32_t mode;           /* command-line mode; -1 unset */
    char command[96];
    uint32_t permission;    /* "permission" */
} ZEXconfig_access_command_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_command_t) == 113, "access_command record size");
typedef struct ZEX_PACKED ZEXconfig_access_commands {
    ZEXobject_header_t hdr;
    /* A slot may be null. As with the keys of a user, a struct copy of the list duplicates
       pointers and leaves the commands shared between the copies. */
    ZEXconfig_access_command_t *element[ZEXCONFIG_ACCESS_COMMANDS_CNT];
} ZEXconfig_access_commands_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_commands_t) == 809, "access_commands record size");
typedef struct ZEX_PACKED ZEXconfig_access_alias {
    ZEXobject_header_t hdr;
    char name[96];
    /* Not part of the key, unlike the mode of a command privilege: an alias is known by its name,
       and the mode is an ordinary attribute with parse and stringize functions. */
    int32_t mode;           /* "mode"; -1 unset */
    char command[96];       /* "command" */
    char modifier[96];      /* "modifier" */
} ZEXconfig_access_alias_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_alias_t) == 301, "access_alias record size");
typedef struct ZEX_PACKED ZEXconfig_access_aliases {
    ZEXobject_header_t hdr;
    ZEXconfig_access_alias_t *element[ZEXCONFIG_ACCESS_ALIASES_CNT];
} ZEXconfig_access_aliases_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_aliases_t) == 809, "access_aliases record size");

/* "access": ZEXconfig_type__access (445), 101,736 bytes at root offset
 * 36,963,406. The RADIUS and DAS profiles and the DAS servers belong to
 * subscriber access and are opaque here. */
typedef struct ZEX_PACKED ZEXconfig_access {
    ZEXobject_header_t hdr;
    /* This and the next two flags fill bytes 9 to 11 after the header, so remote_perm_lvl lands at
       12. A fourth flag would move every later member by one. */
    uint8_t auth_mode_break;
    uint8_t authorize_mode_break;
    uint8_t authorize_control_cmds;
    uint32_t remote_perm_lvl;
    /* The large lists are embedded, so the record is one block of about 100 KB and does not belong
       on a small stack. The members reached through pointers (public keys, authorization lists,
       commands, aliases) are outside it, and copying these bytes does not copy them. */
    ZEXconfig_access_users_t users;
    ZEXconfig_access_enable_passwords_t enable_passwords;
    ZEXconfig_access_radius_server_global_t radius_server_global;
    ZEXconfig_access_radius_servers_t radius_servers;
    /* Kept as raw bytes so that the members behind it stay in place. Each of the three sizes has
       to match the real type: a wrong one would shift the TACACS+ servers and all that follows,
       which the offset checks below would report. */
    uint8_t radius_profiles[3697];       /* type 478 */
    uint8_t das_profiles[2545];          /* type 484 */
    uint8_t das_servers[5073];           /* type 483 */
    ZEXconfig_access_tacacs_server_global_t tacacs_server_global;
    ZEXconfig_access_tacacs_servers_t tacacs_servers;
    ZEXconfig_access_ldap_server_global_t ldap_server_global;
    ZEXconfig_access_ldap_servers_t ldap_servers;
    ZEXconfig_access_aaa_lists_t aaa_login_lists;
    ZEXconfig_access_aaa_lists_t aaa_enable_lists;
    ZEXconfig_access_aaa_author_lists_t aaa_author_lists;
    ZEXconfig_access_lines_t lines;
    ZEXconfig_access_aaa_accounting_t aaa_accounting;
    ZEXconfig_access_aaa_attempts_t aaa_attempts;
    ZEXconfig_access_commands_t commands;
    ZEXconfig_access_aliases_t aliases;
    ZEXconfig_access_source_vrf_t source_vrf;
} ZEXconfig_access_t;
/* The total alone does not prove the order of the members, hence the offset of nearly each member
   below. When a type grows on purpose, the first offset that fails points at the member just
   before it. */
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_t) == 101736, "access record size");
/* Equals 67896 + 21, the start of the global RADIUS settings plus their size. It is a literal so
   that code can reach the list without this struct; the check below uses the same macro, so the
   number and the struct cannot drift apart unnoticed. */
#define ZEXCONFIG_ACCESS_RADIUS_SERVERS_OFFSET 67917  /* "radius-servers", read by other areas */
/* Builds one check per member and puts its name into the message: ZEX_ACCESS_AT(users, 16)
   compares offsetof of users with 16 and fails with "users offset". It is undefined after the last
   use to keep the name out of the including files. */
#define ZEX_ACCESS_AT(field, offset) ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_t, field) == (offset), #field " offset")
ZEX_ACCESS_AT(remote_perm_lvl, 12);
ZEX_ACCESS_AT(users, 16);
/* Each offset is the previous one plus the size of the previous member, here 16 + 37113 = 37129.
   New numbers after a change can be worked out down the list in this way. */
ZEX_ACCESS_AT(enable_passwords, 37129);
ZEX_ACCESS_AT(radius_server_global, 67896);
ZEX_ACCESS_AT(radius_servers, ZEXCONFIG_ACCESS_RADIUS_SERVERS_OFFSET);
ZEX_ACCESS_AT(radius_profiles, 75326);
ZEX_ACCESS_AT(das_profiles, 79023);
ZEX_ACCESS_AT(das_servers, 81568);
ZEX_ACCESS_AT(tacacs_server_global, 86641);
ZEX_ACCESS_AT(tacacs_servers, 86658);
ZEX_ACCESS_AT(ldap_server_global, 93939);
ZEX_ACCESS_AT(ldap_servers, 95514);
ZEX_ACCESS_AT(aaa_login_lists, 98571);
ZEX_ACCESS_AT(aaa_enable_lists, 99036);
ZEX_ACCESS_AT(aaa_author_lists, 99501);
ZEX_ACCESS_AT(lines, 99542);
ZEX_ACCESS_AT(aaa_accounting, 99879);
ZEX_ACCESS_AT(aaa_attempts, 99900);
ZEX_ACCESS_AT(commands, 99917);
ZEX_ACCESS_AT(aliases, 100726);
ZEX_ACCESS_AT(source_vrf, 101535);
#undef ZEX_ACCESS_AT

/* Access-address value (type code 62, 76 bytes): what a WireGuard peer may
 * reach; ZEXconfig_access_address_t of the value library. */
#include "zexconfig_access_address.h"

/* "auth-guard": ZEXconfig_type__auth_guard (699), 34 bytes at root offset 86,769,825. */
#define ZEXCONFIG_AUTH_GUARD_SERVICES_CNT 4
/* The two 16-bit limits lie at the odd offsets 9 and 11, so read them through the members. 30 = 9
   + 2 + 2 + 1 + 16. */
typedef struct ZEX_PACKED ZEXconfig_auth_guard_service {
    ZEXobject_header_t hdr;
    /* Sixteen bits hold at most 65535; a larger number assigned from a wider type is cut without
       an error, so the range has to be tested before the value is stored. */
    uint16_t ban_duration;   /* "ban-duration" */
    uint16_t max_attempts;   /* "max-attempts" */
    uint8_t enable;          /* "enable" */
    /* Half the length of the names in the access record: 15 characters and the terminating zero.
       Do not use ZEXCONFIG_ACCESS_NAME_SIZE as the limit for this field. */
    char name[16];
} ZEXconfig_auth_guard_service_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_auth_guard_service_t) == 30, "auth_guard_service record size");
typedef struct ZEX_PACKED ZEXconfig_auth_guard_services {
    ZEXobject_header_t hdr;
    /* Four pointer slots, 9 + 4 * 4 = 25 bytes, each of which may be null. A service record is
       thus not part of the 34 bytes of the guard. */
    ZEXconfig_auth_guard_service_t *element[ZEXCONFIG_AUTH_GUARD_SERVICES_CNT];
} ZEXconfig_auth_guard_services_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_auth_guard_services_t) == 25, "auth_guard_services record size");
typedef struct ZEX_PACKED ZEXconfig_auth_guard {
    ZEXobject_header_t hdr;
    ZEXconfig_auth_guard_services_t services;   /* "services" */
} ZEXconfig_auth_guard_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_auth_guard_t) == 34, "auth_guard record size");

/* Every operation refuses a null argument with the PTR_IS_NULL log line and
 * answers -1 where it has a result. Checks take (root, node, value, size,
 * error record); area checks (configuration block, node, error record);
 * resets (node, root, error record[, flags]). */

/* ---- the access root ---- */
ZEXobject_ref_t *ZEXconfig_access_reflection_init(void);
/* Takes the object and its parent, both untyped, so swapped arguments compile without a warning.
   It has no result: a refused null argument shows in the log and not to the caller. */
void ZEXconfig_init_access(void *o, void *parent);
/* Area check of the validation of the candidate (access). */
int ZEXconfig_check_access(ZEXconfigs *cfgs, ZEXconfig_access_t *access, ZEXobject_error_description *err);
/* An attribute check gets the proposed value as a pointer with its size, apart from the object, so
   it can judge the value before it is stored. The untyped pointer lets one signature serve
   integers, text and arrays such as the method lists. */
int ZEXconfig_check_access_remote_perm_lvl(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
/* 0 when a line with these login and enable lists can still reach privilege
 * level 15 in the candidate, -1 when it cannot. */
int ZEXconnfig_check_login_enable_line(ZEXconfigs *cfgs, const char *login_list, const char *enable_list);

/* 1 when the two access-address values overlap, 0 when they do not or
 * cannot be compared (a value of no kind, an empty or unknown group name);
 * groups are looked up in the root, over its active units. */
int ZEXconfig_access_addresses_are_OVERLAP(const void *a, const void *b, const void *root);

/* ---- users and password hashes ---- */
extern ZEXconfig_access_user_t built_in_user;
ZEXobject_ref_t *ZEXconfig_access_users_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_user_reflection_init(void);
void ZEXconfig_init_access_users(void *o, void *parent);
void ZEXconfig_init_access_user(void *o, void *parent);
/* The order here is list, name, root, while names_get takes root before list and default takes the
   object before the root. These are void pointers, so the compiler does not notice a mix-up. */
int ZEXconfig_access_users_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_access_users_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_access_users_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* The buffer, its size and its length are passed by address, so the call can replace all three.
   Read *buffer again afterwards and do not go on with a copy of the pointer taken before the call. */
int ZEXconfig_access_users_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size, uint32_t *length);
/* Unlike the init functions it takes the root, an error record and flags and returns a result, so
   a reset can be refused with a reason. Callers should look at the result and not assume that the
   object was reset. */
int ZEXconfig_access_users_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
/* Area form: it takes the whole configuration block in place of one root, and the list in place of
   a proposed value. It judges what is already stored, while the attribute checks below judge a
   value on its way in. */
int ZEXconfig_check_access_users(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
const char *ZEXconfig_access_user_name_get(const void *o);
int ZEXconfig_access_user_name_set(void *o, const char *name);
int ZEXconfig_access_user_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_access_user(ZEXconfigs *cfgs, void *user, ZEXobject_error_description *err);
int ZEXconfig_check_access_user_perm_level(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_access_user_ssh_authentication_method(void *root, void *o, const void *value, uint32_t size,
                                                          ZEXobject_error_description *err);
/* Checks the hash as a whole value. The rules for a clear password are applied separately by
   ZEXconfig_access_password_is_valid, which needs the text before it is hashed. */
int ZEXconfig_check_access_user_hash(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
/* The parsed number comes back through value, and the int result tells success or failure. Test
   the result before using *value. */
int ZEXconfig_access_user_ssh_authentication_method_parse(const char *text, uint32_t *value);
const char *ZEXconfig_access_user_ssh_authentication_method_stringize(uint32_t value);
int ZEXconfig_access_user_user_mode_parse(const char *text, uint32_t *value);
const char *ZEXconfig_access_user_user_mode_stringize(uint32_t value);
/* 1 for "remote" and "root", which get no SSH authentication of their own. */
int ZEXconfig_validate_forbidden_user_auth(const char *name);
/* The strength test of a clear password against the process-wide password
 * policy: 0 valid, 1 refused with the reason written in err, -1 for a null
 * argument. */
int ZEXconfig_access_password_is_valid(const char *password, ZEXobject_error_description *err);
/* built_in_user for index 0, else null. */
const ZEXconfig_access_user_t *ZEXconfig_access_user_get_builtin(int index);
/* 1 when a user of the root has the techsupport mode, else 0. */
int ZEXconfig_access_mode_techsupport_is_enable(const void *root);

/* ---- user public keys ---- */
ZEXobject_ref_t *ZEXconfig_access_user_pubkeys_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_user_pubkey_reflection_init(void);
void ZEXconfig_init_access_user_pubkeys(void *o, void *parent);
void ZEXconfig_init_access_user_pubkey(void *o, void *parent);
int ZEXconfig_access_user_pubkeys_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_access_user_pubkeys_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_access_user_pubkeys_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* Works by slot number and not by name. The index is unsigned while a search answers a signed int,
   so a negative answer has to be caught first: -1 converted to uint32_t is 4294967295. A clear is
   declared here for the lists with pointer slots. */
int ZEXconfig_access_user_pubkeys_clear(void *list, uint32_t idx);
int ZEXconfig_access_user_pubkeys_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                            uint32_t *length);
int ZEXconfig_access_user_pubkeys_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_access_user_pubkeys(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
const char *ZEXconfig_access_user_pubkey_name_get(const void *o);
int ZEXconfig_access_user_pubkey_name_set(void *o, const char *name);
/* Gives an untyped default element of a list with pointer slots. Such a list has no record in an
   empty slot from which default values could be read; lists by value have no such function here. */
void *ZEXconfig_access_user_pubkey_default_get(void);
int ZEXconfig_access_user_pubkey_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_access_user_pubkey(ZEXconfigs *cfgs, void *key, ZEXobject_error_description *err);
int ZEXconfig_check_access_user_pubkey_pubkey_filename(void *root, void *o, const void *value, uint32_t size,
                                                       ZEXobject_error_description *err);

/* ---- enable passwords ---- */
ZEXobject_ref_t *ZEXconfig_access_enable_passwords_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_enable_password_reflection_init(void);
void ZEXconfig_init_access_enable_passwords(void *o, void *parent);
void ZEXconfig_init_access_enable_password(void *o, void *parent);
int ZEXconfig_access_enable_passwords_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_access_enable_passwords_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_access_enable_passwords_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* The record stores the level and no text, so the returned string does not lie inside the element.
   Do not tie its lifetime to the element's or work out the record's address from it. */
const char *ZEXconfig_access_enable_password_name_get(const void *o);
/* The name is the one carrier of the level: "enable 7" goes with perm_level 7. Setting a name
   therefore changes the key by which the record is found. */
int ZEXconfig_access_enable_password_name_set(void *o, const char *name);
int ZEXconfig_access_enable_password_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_access_enable_password_hash(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err);

/* ---- command aliases ---- */
ZEXobject_ref_t *ZEXconfig_access_aliases_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_alias_reflection_init(void);
void ZEXconfig_init_access_aliases(void *o, void *parent);
void ZEXconfig_init_access_alias(void *o, void *parent);
int ZEXconfig_access_aliases_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_access_aliases_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_access_aliases_clear(void *list, uint32_t idx);
/* Has no error record, unlike the searches for users, keys and servers. It cannot be put in a
   table of functions with four arguments without an adapter; the search for commands further down
   has this shorter form too. */
int ZEXconfig_access_aliases_search(void *list, const char *name, void *root);
int ZEXconfig_access_aliases_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_access_aliases(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
const char *ZEXconfig_access_alias_name_get(const void *o);
int ZEXconfig_access_alias_name_set(void *o, const char *name);
void *ZEXconfig_access_alias_default_get(void);
int ZEXconfig_access_alias_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_access_alias(ZEXconfigs *cfgs, void *alias, ZEXobject_error_description *err);
/* Writes a uint32_t although the mode in the record is int32_t. The two agree for modes from 0 up,
   while the unset value -1 reads as 4294967295 on the unsigned side. */
int ZEXconfig_access_alias_mode_parse(const char *text, uint32_t *value);
const char *ZEXconfig_access_alias_mode_stringize(uint32_t value);

/* ---- command privileges ---- */
ZEXobject_ref_t *ZEXconfig_access_commands_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_command_reflection_init(void);
void ZEXconfig_init_access_commands(void *o, void *parent);
void ZEXconfig_init_access_command(void *o, void *parent);
int ZEXconfig_access_commands_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_access_commands_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_access_commands_clear(void *list, uint32_t idx);
int ZEXconfig_access_commands_search(void *list, const char *name, void *root);
int ZEXconfig_access_commands_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_access_commands(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
/* The key "<mode> <command>": 0 with the mode and the command written, 1 for
 * a key that does not split, names an unknown mode or does not fit. */
int ZEXconfig_access_command_name_string_parse(const char *text, int32_t *mode, char *command, uint32_t size);
/* The record keeps the mode as a number beside the command text, so the key "<mode> <command>" is
   nowhere in it as one string. The returned text lies outside the element. */
const char *ZEXconfig_access_command_name_get(const void *o);
/* Takes the combined key and has to fill two fields from it, mode and command. The command field
   holds 96 bytes with its terminating zero, which limits the length of the second part. */
int ZEXconfig_access_command_name_set(void *o, const char *name);
void *ZEXconfig_access_command_default_get(void);
int ZEXconfig_access_command_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_access_command(ZEXconfigs *cfgs, void *command, ZEXobject_error_description *err);
/* The attribute check of "permission", with the attribute-check arguments
 * of every other attribute (the callers' form). */
int ZEXconfig_check_access_command_permission(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err);

/* ---- accounting, login attempts, source VRFs ---- */
ZEXobject_ref_t *ZEXconfig_access_aaa_accounting_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_aaa_attempts_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_source_vrf_reflection_init(void);
void ZEXconfig_init_access_aaa_accounting(void *o, void *parent);
void ZEXconfig_init_access_aaa_attempts(void *o, void *parent);
void ZEXconfig_init_access_source_vrf(void *o, void *parent);
/* The value is an array of two codes, and size is its length in bytes: 8 for the full array, not
   2. */
int ZEXconfig_check_access_aaa_accounting_login_methods(void *root, void *o, const void *value, uint32_t size,
                                                        ZEXobject_error_description *err);
int ZEXconfig_check_access_aaa_accounting_commands_methods(void *root, void *o, const void *value, uint32_t size,
                                                           ZEXobject_error_description *err);
int ZEXconfig_check_access_aaa_accounting(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
int ZEXconfig_access_aaa_accounting_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_access_aaa_attempts_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
/* Declares the check for one service; the argument ssh gives
   ZEXconfig_check_access_source_vrf_ssh. The semicolon is part of the macro, so the uses below
   have none. A search for the full function name does not lead here, so look for the macro's
   prefix. */
#define ZEX_ACCESS_SOURCE_VRF_CHECK(svc)                                                                   \
    int ZEXconfig_check_access_source_vrf_##svc(void *root, void *o, const void *value, uint32_t size, \
                                                ZEXobject_error_description *err);
ZEX_ACCESS_SOURCE_VRF_CHECK(ssh)
ZEX_ACCESS_SOURCE_VRF_CHECK(ftp)
ZEX_ACCESS_SOURCE_VRF_CHECK(sftp)
ZEX_ACCESS_SOURCE_VRF_CHECK(scp)
ZEX_ACCESS_SOURCE_VRF_CHECK(tftp)
ZEX_ACCESS_SOURCE_VRF_CHECK(http)
#undef ZEX_ACCESS_SOURCE_VRF_CHECK
int ZEXconfig_check_access_source_vrf(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
int ZEXconfig_access_source_vrf_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);

/* ---- AAA method lists ---- */
#define ZEX_ACCESS_AAA_LIST_FNS(kind)                                                                                     \
    ZEXobject_ref_t *ZEXconfig_access_aaa_##kind##_lists_reflection_init(void);                                            \
    ZEXobject_ref_t *ZEXconfig_access_aaa_##kind##_list_reflection_init(void);                                             \
    void ZEXconfig_init_access_aaa_##kind##_lists(void *o, void *parent);                                                  \
    void ZEXconfig_init_access_aaa_##kind##_list(void *o, void *parent);                                                   \
    int ZEXconfig_access_aaa_##kind##_lists_search(void *list, const char *name, void *root, ZEXobject_error_description *err); \
    int ZEXconfig_access_aaa_##kind##_lists_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);  \
    int ZEXconfig_access_aaa_##kind##_lists_create(void *list, const char *name, void *root, ZEXobject_error_description *err); \
    const char *ZEXconfig_access_aaa_##kind##_list_name_get(const void *o);                                                \
    int ZEXconfig_access_aaa_##kind##_list_name_set(void *o, const char *name);                                            \
    int ZEXconfig_check_access_aaa_##kind##_list_methods(void *root, void *o, const void *value, uint32_t size,           \
                                                          ZEXobject_error_description *err);                               \
    int ZEXconfig_access_aaa_##kind##_list_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
/* Each use declares eleven functions; login gives ZEXconfig_access_aaa_login_lists_search among
   others. Add a function to the macro only when all three kinds define it. What exists for the
   authorization lists alone is declared separately after the uses. */
ZEX_ACCESS_AAA_LIST_FNS(login)
ZEX_ACCESS_AAA_LIST_FNS(enable)
ZEX_ACCESS_AAA_LIST_FNS(author)
#undef ZEX_ACCESS_AAA_LIST_FNS
int ZEXconfig_access_aaa_author_lists_clear(void *list, uint32_t idx);
/* Prepares the untyped filter from its text; the next function then takes the same filter with one
   element at a time. Splitting the work this way means that the text is handed over once for a
   whole pass. */
int ZEXconfig_access_aaa_author_lists_filter_init(void *filter, const char *text);
int ZEXconfig_access_aaa_author_lists_filter_is_filtered_object(void *filter, const void *element);
void *ZEXconfig_access_aaa_author_list_default_get(void);

/* ---- terminal lines ---- */
#define ZEX_ACCESS_LINE_FNS(line)                                                                                   \
    ZEXobject_ref_t *ZEXconfig_access_lines_##line##_reflection_init(void);                                          \
    void ZEXconfig_init_access_lines_##line(void *o, void *parent);                                                  \
    int ZEXconfig_access_lines_##line##_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags); \
    int ZEXconfig_check_access_lines_##line(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);            \
    int ZEXconfig_check_access_lines_##line##_login_list(void *root, void *o, const void *value, uint32_t size,      \
                                                         ZEXobject_error_description *err);                          \
    int ZEXconfig_check_access_lines_##line##_enable_list(void *root, void *o, const void *value, uint32_t size,     \
                                                          ZEXobject_error_description *err);                         \
    int ZEXconfig_check_access_lines_##line##_author_list(void *root, void *o, const void *value, uint32_t size,     \
                                                          ZEXobject_error_description *err);
/* Each use declares seven functions, so the three lines give 21. The three list checks per line
   take a proposed value in the attribute form, while the checks by name further below take the
   configuration block. */
ZEX_ACCESS_LINE_FNS(console)
ZEX_ACCESS_LINE_FNS(telnet)
ZEX_ACCESS_LINE_FNS(ssh)
#undef ZEX_ACCESS_LINE_FNS
ZEXobject_ref_t *ZEXconfig_access_lines_reflection_init(void);
void ZEXconfig_init_access_lines(void *o, void *parent);
int ZEXconfig_check_access_lines(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
/* Takes the name of the list and the name of the terminal line as text, so the same function can
   serve console, telnet and ssh. The two strings have the same type and stand side by side: list
   first, then line. */
int ZEXconfig_check_access_line_login_list(ZEXconfigs *cfgs, const char *list, const char *line, ZEXobject_error_description *err);
int ZEXconfig_check_access_line_enable_list(ZEXconfigs *cfgs, const char *list, const char *line, ZEXobject_error_description *err);
int ZEXconfig_check_access_line_author_list(ZEXconfigs *cfgs, const char *list, const char *line, ZEXobject_error_description *err);

/* ---- RADIUS, TACACS+ and LDAP servers ---- */
ZEXobject_ref_t *ZEXconfig_access_radius_server_global_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_tacacs_server_global_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_ldap_server_global_reflection_init(void);
void ZEXconfig_init_access_radius_server_global(void *o, void *parent);
void ZEXconfig_init_access_tacacs_server_global(void *o, void *parent);
void ZEXconfig_init_access_ldap_server_global(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_access_radius_servers_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_tacacs_servers_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_ldap_servers_reflection_init(void);
void ZEXconfig_init_access_radius_servers(void *o, void *parent);
void ZEXconfig_init_access_tacacs_servers(void *o, void *parent);
void ZEXconfig_init_access_ldap_servers(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_access_radius_server_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_tacacs_server_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_ldap_server_reflection_init(void);
void ZEXconfig_init_access_radius_server(void *o, void *parent);
void ZEXconfig_init_access_tacacs_server(void *o, void *parent);
void ZEXconfig_init_access_ldap_server(void *o, void *parent);
/* The three server kinds have parallel functions with equal signatures and untyped lists. A
   TACACS+ list passed to a RADIUS function compiles, yet the elements differ in size, 909 against
   925 bytes, so each slot after the first would be read at a wrong place. */
int ZEXconfig_access_radius_servers_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_access_tacacs_servers_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_access_ldap_servers_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_access_radius_servers_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_access_tacacs_servers_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_access_ldap_servers_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* The name has to identify address and VRF together. Searching by the address alone names a
   different element when the server lies in a VRF. */
int ZEXconfig_access_radius_servers_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_access_tacacs_servers_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_access_ldap_servers_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_access_radius_servers_names_get(void *root, void *list, const char *filter, char **buffer,
                                              uint32_t *size, uint32_t *length);
int ZEXconfig_access_tacacs_servers_names_get(void *root, void *list, const char *filter, char **buffer,
                                              uint32_t *size, uint32_t *length);
int ZEXconfig_access_ldap_servers_names_get(void *root, void *list, const char *filter, char **buffer,
                                            uint32_t *size, uint32_t *length);
int ZEXconfig_check_access_radius_servers(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_access_tacacs_servers(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_access_ldap_servers(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_access_radius_server(ZEXconfigs *cfgs, void *server, ZEXobject_error_description *err);
int ZEXconfig_check_access_tacacs_server(ZEXconfigs *cfgs, void *server, ZEXobject_error_description *err);
int ZEXconfig_check_access_ldap_server(ZEXconfigs *cfgs, void *server, ZEXobject_error_description *err);
/* Named like an attribute check but called in the area form, with the configuration block and the
   server and without a value or size. It looks at the source already stored in the record. */
int ZEXconfig_check_access_radius_server_ip_source(ZEXconfigs *cfgs, void *server, ZEXobject_error_description *err);
int ZEXconfig_check_access_tacacs_server_ip_source(ZEXconfigs *cfgs, void *server, ZEXobject_error_description *err);
int ZEXconfig_check_access_ldap_server_ip_source(ZEXconfigs *cfgs, void *server, ZEXobject_error_description *err);
int ZEXconfig_access_radius_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_access_tacacs_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_access_ldap_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
/* No server record has a name field; the name is made from the address and the VRF. The returned
   text is therefore not a part of the record passed in. */
const char *ZEXconfig_access_radius_server_name_get(const void *o);
const char *ZEXconfig_access_tacacs_server_name_get(const void *o);
const char *ZEXconfig_access_ldap_server_name_get(const void *o);
int ZEXconfig_access_radius_server_name_set(void *o, const char *name);
int ZEXconfig_access_tacacs_server_name_set(void *o, const char *name);
int ZEXconfig_access_ldap_server_name_set(void *o, const char *name);
/* Pastes the name after a common prefix: radius_server_timeout gives
   ZEXconfig_check_access_radius_server_timeout. The uses below carry no semicolon, since the macro
   ends with one. */
#define ZEX_ACCESS_ATTR_CHECK(name)                                                                  \
    int ZEXconfig_check_access_##name(void *root, void *o, const void *value, uint32_t size, \
                                      ZEXobject_error_description *err);
/* Fields without an entry, such as dscp or the RADIUS auth_port, have no attribute check declared
   here. A new entry needs a definition with exactly these arguments: with C linkage, a definition
   with other arguments would still link when this header is not included there. */
ZEX_ACCESS_ATTR_CHECK(radius_server_global_timeout)
ZEX_ACCESS_ATTR_CHECK(radius_server_global_retransmit)
ZEX_ACCESS_ATTR_CHECK(radius_server_timeout)
ZEX_ACCESS_ATTR_CHECK(radius_server_usage)
ZEX_ACCESS_ATTR_CHECK(tacacs_server_global_timeout)
ZEX_ACCESS_ATTR_CHECK(tacacs_server_timeout)
ZEX_ACCESS_ATTR_CHECK(tacacs_server_port)
ZEX_ACCESS_ATTR_CHECK(ldap_server_port)
ZEX_ACCESS_ATTR_CHECK(ldap_server_global_base_dn)
ZEX_ACCESS_ATTR_CHECK(ldap_server_global_root_dn)
ZEX_ACCESS_ATTR_CHECK(ldap_server_global_naming_attribute)
ZEX_ACCESS_ATTR_CHECK(ldap_server_global_privilege_level_attribute)
ZEX_ACCESS_ATTR_CHECK(ldap_server_global_bind_timeout)
ZEX_ACCESS_ATTR_CHECK(ldap_server_global_search_timeout)
ZEX_ACCESS_ATTR_CHECK(ldap_server_global_ssl_enable)
ZEX_ACCESS_ATTR_CHECK(ldap_server_global_ssl_cert)
#undef ZEX_ACCESS_ATTR_CHECK
int ZEXconfig_check_access_ldap_server_global(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
int ZEXconfig_access_ldap_server_global_search_scope_parse(const char *text, uint32_t *value);
/* 1 when the text is a distinguished name of the LDAPv3 string form. */
int ZEXconfig_access_ldap_dn_is_valid(const char *text);

/* ---- the authentication guard ---- */
ZEXobject_ref_t *ZEXconfig_auth_guard_reflection_init(void);
void ZEXconfig_init_auth_guard(void *o, void *parent);
int ZEXconfig_auth_guard_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
/* Area check of the validation of the candidate (auth_guard). */
int ZEXconfig_check_auth_guard(ZEXconfigs *cfgs, ZEXconfig_auth_guard_t *auth_guard, ZEXobject_error_description *err);
/* The services are a node of their own below the guard, with their own init, default and check.
   The guard record has no other member besides its header. */
ZEXobject_ref_t *ZEXconfig_auth_guard_services_reflection_init(void);
void ZEXconfig_init_auth_guard_services(void *o, void *parent);
int ZEXconfig_auth_guard_services_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_auth_guard_services_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_auth_guard_services_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                            uint32_t *length);
/* Takes a slot number, as the list keeps pointers. With four slots the valid numbers are 0 to 3. */
int ZEXconfig_auth_guard_services_clear(void *list, uint32_t idx);
int ZEXconfig_auth_guard_services_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_auth_guard_services(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_auth_guard_service_reflection_init(void);
void ZEXconfig_init_auth_guard_service(void *o, void *parent);
void *ZEXconfig_auth_guard_service_default_get(void);
const char *ZEXconfig_auth_guard_service_name_get(const void *o);
int ZEXconfig_auth_guard_service_name_set(void *o, const char *name);
int ZEXconfig_auth_guard_service_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
/* Checks one service in the area form. No attribute checks for ban-duration, max-attempts or
   enable are declared here, so this is the declared check closest to those values. */
int ZEXconfig_check_auth_guard_service(ZEXconfigs *cfgs, void *service, ZEXobject_error_description *err);

/* Users of a VRF among this subsystem's elements, for the VRF deletion guard
 * (ZEXconfig_vrf_users_fn): 1 with the first user of the VRF named vrf filled
 * in, 0 when there is none, -1 when a text form its message needs cannot be
 * made (logged). */
struct ZEXconfig_vrf_user;
/* The struct is declared above by name alone, which is enough for a pointer and keeps its header
   out of this one. A caller that creates the record or reads its fields has to include the full
   definition. Test the result for 1 and not for nonzero, since -1 means failure and not a user. */
int ZEXconfig_vrf_users_radius_servers(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_tacacs_servers(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_ldap_servers(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);

/* The slot of the first RADIUS server in use whose source is that interface,
 * -1 when none: the interface's reset is refused while one is. */
int ZEXconfig_access_radius_servers_search_by_desc(const void *radius_servers, const ZEXconfig_iface_desc_t *desc);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
