/*
 * Remote access to the router itself: the top-level node "remote-connect"
 * (Telnet and SSH servers, the SSH, SFTP, SCP, FTP and TFTP clients).
 *
 * One area of the system and management services; consumers include
 * zexconfig/services_system.h, which includes every area.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_SERVICES_SYSTEM_REMOTE_CONNECT_H
#define ZEXCONFIG_SERVICES_SYSTEM_REMOTE_CONNECT_H

#include <stddef.h>

#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/vrfs.h"
#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"
#include "zexconfig_bf.h"
#include "zexconfig_ip_source.h"
#include "zexconfig_password.h"
#include "zexconfig_path.h"
#include "zexconfig/services_system_time.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* "remote-connect": ZEXconfig_type__remote_connect (16), 3,066 bytes at root offset 57,780,041. */
#define ZEXCONFIG_ACCESS_GROUP_SIZE 32
/* Packed, so the fields follow one another with no padding: a 9-byte header, enable at 9, port at
   10, dscp at 14 and access_addresses from 18 to 49, which makes 50 bytes. The 32-bit fields
   therefore sit at offsets that are not multiples of four; reach them through the packed type or
   with memcpy, not through a plain uint32_t pointer. */
typedef struct ZEX_PACKED ZEXconfig_remote_connect_telnet_server {
    ZEXobject_header_t hdr;
    uint8_t enable;                                      /* "enable" */
    uint32_t port;                                       /* "port", 23 */
    /* A DSCP is a six-bit code point, 0 to 63, though the field is 32 bits wide. 48 is class
       selector CS6; in the whole IPv4 TOS byte it appears as 48 << 2 = 192. */
    uint32_t dscp;                                       /* "dscp", 48 */
    /* Room for 31 characters and the terminator. Within the full record the next byte after this
       array is the SSH server's header, so a longer text must not be copied in unchecked. */
    char access_addresses[ZEXCONFIG_ACCESS_GROUP_SIZE];  /* "access-addresses" */
} ZEXconfig_remote_connect_telnet_server_t;
/* A field added or widened here stops the build, and the change reaches further than this line:
   the parent's offsets (59 for ssh_server and those after it) and its total of 3,066 bytes move by
   the same amount. */
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_telnet_server_t) == 50, "telnet server size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_connect_telnet_server_t, port) == 10, "telnet server port");

/* The SSH server's algorithm sets: one flag per algorithm, 1 when offered. */
typedef struct ZEX_PACKED ZEXconfig_remote_connect_ssh_auth_algorithms {
    /* These are the hashes of SSH message authentication, not a way to log users in. The _96 flags
       are separate algorithms whose tag is cut to 96 bits, so clearing md5 leaves md5_96 as it
       was. */
    ZEXobject_header_t hdr;
    uint8_t md5, md5_96, ripemd160, sha1, sha1_96, sha2_256, sha2_512;
} ZEXconfig_remote_connect_ssh_auth_algorithms_t;
/* 9 bytes of header and 7 flags. The size proves only the number of flags: two of them swapped
   would still give 16 and pass, yet stored records would then be read with the wrong meaning. */
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_ssh_auth_algorithms_t) == 16, "ssh auth algorithms size");
typedef struct ZEX_PACKED ZEXconfig_remote_connect_ssh_enc_algorithms {
    ZEXobject_header_t hdr;
    /* Twelve flags, one byte each, 9 + 12 = 21. The ctr entries are independent of the plain ones
       of the same key length: aes128 at 0 with aes128ctr at 1 is a valid combination. */
    uint8_t des3, aes128, aes192, aes256, aes128ctr, aes192ctr, aes256ctr, arcfour, arcfour128, arcfour256, blowfish,
        cast128;
} ZEXconfig_remote_connect_ssh_enc_algorithms_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_ssh_enc_algorithms_t) == 21, "ssh enc algorithms size");
typedef struct ZEX_PACKED ZEXconfig_remote_connect_ssh_kex_algorithms {
    ZEXobject_header_t hdr;
    /* The group1 and group14 entries use fixed groups, of 1024 and 2048 bits; in the two
       group-exchange entries the group is agreed during the handshake, and they differ in the
       hash. */
    uint8_t dh_group1_sha1, dh_group14_sha1, dh_group_exchange_sha1, dh_group_exchange_sha256, ecdh_sha2_nistp256,
        ecdh_sha2_nistp384, ecdh_sha2_nistp521;
} ZEXconfig_remote_connect_ssh_kex_algorithms_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_ssh_kex_algorithms_t) == 16, "ssh kex algorithms size");
typedef struct ZEX_PACKED ZEXconfig_remote_connect_ssh_host_key_algorithms {
    ZEXobject_header_t hdr;
    /* One flag per host key type, with a flag of its own for each of the three ECDSA curves. */
    uint8_t dsa, ecdsa256, ecdsa384, ecdsa521, ed25519, rsa;
} ZEXconfig_remote_connect_ssh_host_key_algorithms_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_ssh_host_key_algorithms_t) == 15, "ssh host key algorithms size");

/* The seven scalar settings fill bytes 9 to 33 and the access text 34 to 65. The four embedded
   sets follow at 66, 82, 103 and 118, and 118 + 16 gives the total of 134. Each set is a complete
   object with its own header, which is why each also has its own reflection, init and check
   functions below. */
typedef struct ZEX_PACKED ZEXconfig_remote_connect_ssh_server {
    ZEXobject_header_t hdr;
    uint8_t enable;                                      /* "enable" */
    uint32_t port;                                       /* "port", 22 */
    uint32_t dscp;                                       /* "dscp", 48 */
    uint32_t authentication_timeout;                     /* 120 */
    uint32_t authentication_retries;                     /* 6 */
    uint32_t key_exchange_timeout;                       /* 1 */
    uint32_t key_exchange_volume;                        /* 1000 */
    char access_addresses[ZEXCONFIG_ACCESS_GROUP_SIZE];  /* "access-addresses" */
    ZEXconfig_remote_connect_ssh_auth_algorithms_t auth_algorithms;
    ZEXconfig_remote_connect_ssh_enc_algorithms_t enc_algorithms;
    /* The host key set (15 bytes) comes before the key exchange set (16 bytes), while their types
       are declared the other way round. Keep this order: exchanging the two leaves both the total
       of 134 and the asserted offset 66 unchanged, so the build would not notice. */
    ZEXconfig_remote_connect_ssh_host_key_algorithms_t host_key_algorithms;
    ZEXconfig_remote_connect_ssh_kex_algorithms_t kex_algorithms;
} ZEXconfig_remote_connect_ssh_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_ssh_server_t) == 134, "ssh server size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_connect_ssh_server_t, port) == 10, "ssh server port");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_connect_ssh_server_t, auth_algorithms) == 66, "ssh server algorithms");

/* A client's source address per VRF (ZEXconfig_vrf_source_t, type 17). */
#define ZEXCONFIG_CLIENT_SOURCES_MAX 33
/* An alias, not a new type: a change to ZEXconfig_vrf_source_t reaches the sources of all four
   clients that have such a list. */
typedef ZEXconfig_vrf_source_t ZEXconfig_remote_connect_client_source_t;
typedef struct ZEX_PACKED ZEXconfig_remote_connect_client_sources {
    ZEXobject_header_t hdr;
    /* The slots hold pointers, so the sources themselves live outside the record. A byte copy of
       the list, or of a client that contains it, duplicates only the pointers, and both copies
       then refer to the same sources. Valid indexes are 0 to 32. */
    ZEXconfig_remote_connect_client_source_t *element[ZEXCONFIG_CLIENT_SOURCES_MAX];
} ZEXconfig_remote_connect_client_sources_t;
/* 9 + 33 * 4 = 141, so this holds only where a pointer takes 4 bytes. With 8-byte pointers the
   list would be 9 + 33 * 8 = 273 bytes and the build stops here. */
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_client_sources_t) == 141, "client sources size");

/* The SSH, SFTP and SCP clients. */
typedef struct ZEX_PACKED ZEXconfig_remote_connect_login_client {
    ZEXobject_header_t hdr;
    char username[32];                                  /* "username" */
    ZEXconfig_password_t password;                      /* "password", stored encrypted */
    ZEXconfig_remote_connect_client_sources_t sources;  /* "sources" */
} ZEXconfig_remote_connect_login_client_t;
/* 9 for the header, 32 for the user name and 141 for the sources leave 524 bytes for the password
   object; a change to the size of ZEXconfig_password_t shows up here and in the FTP client. */
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_login_client_t) == 706, "login client size");
typedef struct ZEX_PACKED ZEXconfig_remote_connect_ftp_client {
    ZEXobject_header_t hdr;
    /* FTP has this single address in the record instead of a list per VRF. It takes 36 bytes: 9 +
       36 + 32 + 524 = 601. */
    network_ip_address_t source_addr;   /* "source-addr" */
    char username[32];                  /* "username" */
    ZEXconfig_password_t password;      /* "password", stored encrypted */
} ZEXconfig_remote_connect_ftp_client_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_ftp_client_t) == 601, "ftp client size");
typedef struct ZEX_PACKED ZEXconfig_remote_connect_tftp_client {
    ZEXobject_header_t hdr;
    uint32_t timeout;                                   /* "timeout", 10 */
    ZEXconfig_remote_connect_client_sources_t sources;  /* "sources" */
} ZEXconfig_remote_connect_tftp_client_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_tftp_client_t) == 154, "tftp client size");

/* The nodes are embedded by value, so one block holds everything but the client sources behind
   their pointers. Offsets run 9, 59, 193, 899, 1500, 2206 and 2360, and 2360 + 706 gives 3,066. */
typedef struct ZEX_PACKED ZEXconfig_remote_connect {
    ZEXobject_header_t hdr;
    ZEXconfig_remote_connect_telnet_server_t telnet_server;  /* "telnet-server" */
    ZEXconfig_remote_connect_ssh_server_t ssh_server;        /* "ssh-server" */
    ZEXconfig_remote_connect_login_client_t ssh_client;      /* "ssh-client" */
    ZEXconfig_remote_connect_ftp_client_t ftp_client;        /* "ftp-client" */
    ZEXconfig_remote_connect_login_client_t sftp_client;     /* "sftp-client" */
    ZEXconfig_remote_connect_tftp_client_t tftp_client;      /* "tftp-client" */
    ZEXconfig_remote_connect_login_client_t scp_client;      /* "scp-client" */
} ZEXconfig_remote_connect_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_t) == 3066, "remote_connect record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_connect_t, ssh_server) == 59, "remote_connect ssh-server");
/* The asserts pin some offsets only. Exchanging sftp_client and tftp_client would keep 899, 2360
   and the total intact, so the order of those two has to be kept by hand. */
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_connect_t, ftp_client) == 899, "remote_connect ftp-client");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_connect_t, scp_client) == 2360, "remote_connect scp-client");
ZEXobject_ref_t *ZEXconfig_remote_connect_reflection_init(void);
void ZEXconfig_init_remote_connect(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_remote_connect_telnet_server_reflection_init(void);
void ZEXconfig_init_remote_connect_telnet_server(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_remote_connect_ssh_server_reflection_init(void);
void ZEXconfig_init_remote_connect_ssh_server(void *o, void *parent);
/* The four algorithm sets of the SSH server, each with one algorithm at least. */
int ZEXconfig_check_remote_connect_ssh_server(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
/* A server port refuses the other server's port, whether or not either runs. */
int ZEXconfig_check_remote_connect_telnet_server_port(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
/* Example: with Telnet on 23, port 23 is refused for SSH even while Telnet is disabled. To
   exchange 22 and 23 between the servers one value at a time, move one of them to a third port
   first. */
int ZEXconfig_check_remote_connect_ssh_server_port(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_ssh_server_authentication_timeout(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_ssh_server_authentication_retries(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_ssh_server_key_exchange_timeout(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_ssh_server_key_exchange_volume(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_telnet_server_access_addresses(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_ssh_server_access_addresses(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_remote_connect_ssh_auth_algorithms_reflection_init(void);
void ZEXconfig_init_remote_connect_ssh_auth_algorithms(void *o, void *parent);
/* For a set, a single flag at 1 is enough; with all seven at 0 it is refused. */
int ZEXconfig_check_remote_connect_ssh_auth_algorithms(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_remote_connect_ssh_enc_algorithms_reflection_init(void);
void ZEXconfig_init_remote_connect_ssh_enc_algorithms(void *o, void *parent);
int ZEXconfig_check_remote_connect_ssh_enc_algorithms(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_remote_connect_ssh_kex_algorithms_reflection_init(void);
void ZEXconfig_init_remote_connect_ssh_kex_algorithms(void *o, void *parent);
int ZEXconfig_check_remote_connect_ssh_kex_algorithms(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_remote_connect_ssh_host_key_algorithms_reflection_init(void);
void ZEXconfig_init_remote_connect_ssh_host_key_algorithms(void *o, void *parent);
int ZEXconfig_check_remote_connect_ssh_host_key_algorithms(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
/* The SSH, SFTP and SCP clients share one C type but have separate reflection, init and check
   functions. The arguments are void pointers, so the compiler cannot tell when a client is handed
   to another client's function. */
ZEXobject_ref_t *ZEXconfig_remote_connect_ssh_client_reflection_init(void);
void ZEXconfig_init_remote_connect_ssh_client(void *o, void *parent);
int ZEXconfig_check_remote_connect_ssh_client(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_remote_connect_ftp_client_reflection_init(void);
void ZEXconfig_init_remote_connect_ftp_client(void *o, void *parent);
int ZEXconfig_check_remote_connect_ftp_client(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_remote_connect_sftp_client_reflection_init(void);
void ZEXconfig_init_remote_connect_sftp_client(void *o, void *parent);
int ZEXconfig_check_remote_connect_sftp_client(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_remote_connect_tftp_client_reflection_init(void);
void ZEXconfig_init_remote_connect_tftp_client(void *o, void *parent);
int ZEXconfig_check_remote_connect_tftp_client(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_remote_connect_scp_client_reflection_init(void);
void ZEXconfig_init_remote_connect_scp_client(void *o, void *parent);
int ZEXconfig_check_remote_connect_scp_client(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
/* Of the records embedded directly in remote-connect, this is the one with a default function
   declared here; the others declared are for a single source and for the four source lists. */
int ZEXconfig_remote_connect_ftp_client_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
/* The FTP (or TFTP) source address: a unicast address of the router in the
 * VRF that the access node's source VRF names for the service. */
int ZEXconfig_check_remote_connect_ftp_client_source_addr(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_tftp_client_source_addr(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_remote_connect_client_source_reflection_init(void);
void ZEXconfig_init_remote_connect_client_source(void *o, void *parent);
const char *ZEXconfig_remote_connect_client_source_name_get(const void *element);
int ZEXconfig_remote_connect_client_source_name_set(void *element, const char *name);
void *ZEXconfig_remote_connect_client_source_default_get(void);
/* Takes the whole source, whereas the address check after the name functions takes one value as a
   pointer and a size. */
int ZEXconfig_check_remote_connect_client_source(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_client_source_address(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_client_source_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
ZEXobject_ref_t *ZEXconfig_remote_connect_ssh_client_sources_reflection_init(void);
void ZEXconfig_init_remote_connect_ssh_client_sources(void *o, void *parent);
/* The same set of list functions is repeated for SSH, SFTP, TFTP and SCP over one list type.
   Create, alloc and search also have identical signatures, so a wrong one in a callback table
   compiles without a warning. */
int ZEXconfig_remote_connect_ssh_client_sources_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_ssh_client_sources_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* Works by slot index, not by name, and has neither a root nor an error argument: the return value
   is all the caller gets back. */
int ZEXconfig_remote_connect_ssh_client_sources_clear(void *list, uint32_t idx);
int ZEXconfig_remote_connect_ssh_client_sources_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_ssh_client_sources(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_ssh_client_sources_default(void *list, void *root, ZEXobject_error_description *err, uint32_t mode);
ZEXobject_ref_t *ZEXconfig_remote_connect_sftp_client_sources_reflection_init(void);
void ZEXconfig_init_remote_connect_sftp_client_sources(void *o, void *parent);
int ZEXconfig_remote_connect_sftp_client_sources_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_sftp_client_sources_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_sftp_client_sources_clear(void *list, uint32_t idx);
int ZEXconfig_remote_connect_sftp_client_sources_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_sftp_client_sources(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_sftp_client_sources_default(void *list, void *root, ZEXobject_error_description *err, uint32_t mode);
ZEXobject_ref_t *ZEXconfig_remote_connect_tftp_client_sources_reflection_init(void);
void ZEXconfig_init_remote_connect_tftp_client_sources(void *o, void *parent);
/* The TFTP list has the same layout as those of the login clients, though it starts at byte 13 of
   its client, after the timeout, and theirs at 565. */
int ZEXconfig_remote_connect_tftp_client_sources_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_tftp_client_sources_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_tftp_client_sources_clear(void *list, uint32_t idx);
int ZEXconfig_remote_connect_tftp_client_sources_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_tftp_client_sources(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_tftp_client_sources_default(void *list, void *root, ZEXobject_error_description *err, uint32_t mode);
ZEXobject_ref_t *ZEXconfig_remote_connect_scp_client_sources_reflection_init(void);
void ZEXconfig_init_remote_connect_scp_client_sources(void *o, void *parent);
int ZEXconfig_remote_connect_scp_client_sources_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_scp_client_sources_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_scp_client_sources_clear(void *list, uint32_t idx);
int ZEXconfig_remote_connect_scp_client_sources_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_scp_client_sources(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
/* A change to the signature of one list function has to be made in all four families, of which
   this is the last. */
int ZEXconfig_remote_connect_scp_client_sources_default(void *list, void *root, ZEXobject_error_description *err, uint32_t mode);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
