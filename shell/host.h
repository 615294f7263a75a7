/*
 * host.h - the one header through which the module sees its CAD host.
 *
 * Everything here is declared by us from what the module relies on: the
 * status and result-type codes (public facts of the host's ADS interface),
 * the result-buffer list, entity and selection-set names, the dialog
 * interface, the application messages and the dynamic linker that the entry
 * point reaches through the system registry.  The host implements these
 * functions with C linkage and exports them; the module (a plug-in) resolves
 * them at load time.
 *
 * Differences from the historical interface, on purpose: the two calls that
 * write text into a caller's buffer (acdbRToS, acedGetInput) take the
 * buffer's size as well, so that nothing is ever written past it.
 */
#ifndef LQRV_SHELL_HOST_H
#define LQRV_SHELL_HOST_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#  define LQRV_EXPORT __declspec(dllexport)
#  if defined(LQRV_BUILDING_HOST)
#    define LQRV_HOST_API __declspec(dllexport)
#  elif defined(LQRV_STATIC_MODULE)
#    define LQRV_HOST_API
#  else
#    define LQRV_HOST_API __declspec(dllimport)
#  endif
#else
#  define LQRV_EXPORT __attribute__((visibility("default")))
#  define LQRV_HOST_API __attribute__((visibility("default")))
#endif

/* The API version that host and module must agree on.  The loader refuses a
 * plug-in whose acrxGetApiVersion() answers anything else. */
#define LQRV_API_VERSION 15

/* ---- status codes ---------------------------------------------------- */
#define RTNONE 5000
#define RTREAL 5001
#define RTPOINT 5002
#define RTSHORT 5003
#define RTANG 5004
#define RTSTR 5005
#define RTENAME 5006
#define RTPICKS 5007
#define RTORINT 5008
#define RT3DPOINT 5009
#define RTLONG 5010
#define RTVOID 5014
#define RTLB 5016
#define RTLE 5017
#define RTDOTE 5018
#define RTNIL 5019
#define RTDXF0 5020
#define RTT 5021
#define RTRESBUF 5023

#define RTNORM 5100
#define RTERROR (-5001)
#define RTCAN (-5002)
#define RTREJ (-5003)
#define RTFAIL (-5004)
#define RTKWORD (-5005)

/* acedInitGet control bit: arbitrary text is accepted at a point prompt. */
#define RSG_OTHER 128

/* ---- basic types ----------------------------------------------------- */
typedef double ads_real;
typedef ads_real ads_point[3];
/* An entity or selection-set name: two opaque words chosen by the host. */
typedef intptr_t ads_name[2];

union ads_u_val {
    ads_real rreal;
    ads_real rpoint[3];
    short rint;
    char *rstring;
    intptr_t rlname[2];
    int32_t rlong;
};

/*
 * One item of a result-buffer list.  restype is an RT code or, in entity
 * lists, a DXF group code.  Items come from acutNewRb (or the functions that
 * make lists) and go back through acutRelRb, which frees a list with the
 * strings it owns.  A string the module gives an item that has none yet is
 * a C allocation (malloc) of its own; a string the host put there is never
 * freed or replaced by the module.
 */
struct resbuf {
    struct resbuf *rbnext;
    short restype;
    union ads_u_val resval;
};

/* ---- dialog interface ---------------------------------------------- */
typedef void *ads_hdlg;
typedef void *ads_htile;

typedef struct {
    ads_hdlg dialog;
    ads_htile tile;
    char *value;
    void *client_data;
    int reason;
    int32_t x, y;
} ads_callback_packet;

typedef void (*CLIENTFUNC)(ads_callback_packet *cpkt);

#define NULLCB ((CLIENTFUNC)0)

/* ads_start_list operations */
#define LIST_CHANGE 1
#define LIST_APPEND 2
#define LIST_NEW 3

/* ads_mode_tile modes */
#define MODE_ENABLE 0
#define MODE_DISABLE 1
#define MODE_SETFOCUS 2
#define MODE_SETSEL 3
#define MODE_FLIP 4

/* ads_done_dialog / ads_start_dialog statuses */
#define DLGCANCEL 0
#define DLGOK 1
#define DLGALLDONE (-1)

/* ---- ObjectARX runtime ------------------------------------------------ */
#ifdef __cplusplus
namespace AcRx {
enum AppMsgCode {
    kNullMsg = 0,
    kInitAppMsg = 1,
    kUnloadAppMsg = 2,
    kLoadDwgMsg = 3,
    kUnloadDwgMsg = 4,
    kInvkSubrMsg = 5
};
enum AppRetCode { kRetOK = 0, kRetError = 3 };
} // namespace AcRx

class AcRxObject {
public:
    virtual ~AcRxObject() = default;
};

class AcRxDictionary : public AcRxObject {
public:
    /* The object stored under key, or null. */
    virtual AcRxObject *at(const char *key) const = 0;
};

class AcRxDynamicLinker : public AcRxObject {
public:
    virtual bool unlockApplication(void *appId) const = 0;
    virtual bool registerAppMDIAware(void *appId) const = 0;
};

typedef AcRx::AppRetCode (*LqrvEntryPoint)(AcRx::AppMsgCode msg, void *appId);
typedef int (*LqrvApiVersionFn)(void);

extern "C" {
LQRV_HOST_API AcRxDictionary *acrxSysRegistry(void);
/* Exported by the module. */
LQRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void *appId);
LQRV_EXPORT int acrxGetApiVersion(void);
#endif

/* ---- AutoLISP functions ------------------------------------------ */
/* 0 when the host refuses the definition. */
LQRV_HOST_API int acedDefun(const char *name, int code);
LQRV_HOST_API int acedUndef(const char *name, int code);
LQRV_HOST_API int acedGetFunCode(void);
/* The arguments of the current call; the list stays the host's. */
LQRV_HOST_API struct resbuf *acedGetArgs(void);
LQRV_HOST_API int acedRetVoid(void);

/* ---- command line, input and feedback -------------------------------- */
LQRV_HOST_API int acutPrintf(const char *format, ...);
LQRV_HOST_API int acedAlert(const char *text);
LQRV_HOST_API int acedInitGet(int control, const char *keywords);
/* base may be null (no rubber band). */
LQRV_HOST_API int acedGetPoint(const ads_real *base, const char *prompt, ads_point result);
/* The text of the last reply, cut to size - 1 characters. */
LQRV_HOST_API int acedGetInput(char *text, size_t size);
LQRV_HOST_API int acedEntSel(const char *prompt, ads_name entity, ads_point picked);
/* mode 3 highlights the entity, 4 removes the highlight. */
LQRV_HOST_API int acedRedraw(const ads_name entity, int mode);

/* ---- selection sets ----------------------------------------------- */
/* mode null: the ordinary selection prompt; filter may be null. */
LQRV_HOST_API int acedSSGet(const char *mode, const void *pt1, const void *pt2,
                            const struct resbuf *filter, ads_name ss);
LQRV_HOST_API int acedSSLength(const ads_name ss, int32_t *length);
LQRV_HOST_API int acedSSName(const ads_name ss, int32_t index, ads_name entity);
/* entity null and ss null: a new empty set; ss null: a new set holding
 * entity; otherwise entity is added to ss and result names ss. */
LQRV_HOST_API int acedSSAdd(const ads_name entity, const ads_name ss, ads_name result);
LQRV_HOST_API int acedSSFree(const ads_name ss);

/* ---- entities and tables ------------------------------------------ */
LQRV_HOST_API struct resbuf *acdbEntGet(const ads_name entity);
LQRV_HOST_API struct resbuf *acdbEntGetX(const ads_name entity, const struct resbuf *apps);
/* entity null: the first entity of the drawing. */
LQRV_HOST_API int acdbEntNext(const ads_name entity, ads_name result);
LQRV_HOST_API int acdbEntMake(const struct resbuf *list);
LQRV_HOST_API int acdbEntMod(const struct resbuf *list);
LQRV_HOST_API int acdbTblObjName(const char *table, const char *name, ads_name result);
LQRV_HOST_API int acdbRegApp(const char *application);

/* ---- result buffers ----------------------------------------------- */
/* Pairs of (type, value) ending with 0 (RTNONE ends it too). */
LQRV_HOST_API struct resbuf *acutBuildList(int type, ...);
LQRV_HOST_API struct resbuf *acutNewRb(int type);
LQRV_HOST_API int acutRelRb(struct resbuf *list);

/* ---- geometry and formatting ------------------------------------- */
LQRV_HOST_API ads_real acutDistance(const ads_real *a, const ads_real *b);
/* teston 0: both lines unbounded. */
LQRV_HOST_API int acdbInters(const ads_real *from1, const ads_real *to1, const ads_real *from2,
                             const ads_real *to2, int teston, ads_point result);
/* unit 2: decimal with exactly prec places; the text is cut to size - 1. */
LQRV_HOST_API int acdbRToS(ads_real value, int unit, int prec, char *text, size_t size);

/* ---- system variables and commands ----------------------------------- */
LQRV_HOST_API int acedGetVar(const char *name, struct resbuf *result);
LQRV_HOST_API int acedSetVar(const char *name, const struct resbuf *value);
/* Pairs of (type, value) ending with 0. */
LQRV_HOST_API int acedCommand(int type, ...);

/* ---- dialogs -------------------------------------------------------- */
LQRV_HOST_API int ads_load_dialog(const char *dclfile, int *dcl_id);
LQRV_HOST_API int ads_unload_dialog(int dcl_id);
LQRV_HOST_API int ads_new_dialog(const char *name, int dcl_id, CLIENTFUNC def_callback, ads_hdlg *hdlg);
LQRV_HOST_API int ads_action_tile(ads_hdlg hdlg, const char *key, CLIENTFUNC callback);
LQRV_HOST_API int ads_start_dialog(ads_hdlg hdlg, int *status);
LQRV_HOST_API int ads_done_dialog(ads_hdlg hdlg, int status);
LQRV_HOST_API int ads_term_dialog(void);
LQRV_HOST_API int ads_set_tile(ads_hdlg hdlg, const char *key, const char *value);
LQRV_HOST_API int ads_mode_tile(ads_hdlg hdlg, const char *key, short mode);
LQRV_HOST_API int ads_start_list(ads_hdlg hdlg, const char *key, short operation, short index);
LQRV_HOST_API int ads_add_list(const char *item);
LQRV_HOST_API int ads_end_list(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* ---- Windows registry -------------------------------------------------
 * On Windows these are the system's own functions.  Elsewhere the host's
 * registry stand-in answers the same four calls. */
#if defined(_WIN32)
#  ifndef NOMINMAX
#    define NOMINMAX
#  endif
#  ifndef WIN32_LEAN_AND_MEAN
#    define WIN32_LEAN_AND_MEAN
#  endif
#  include <windows.h>
#else
typedef void *HKEY;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t REGSAM;
typedef unsigned char BYTE;
#  define HKEY_LOCAL_MACHINE ((HKEY)(uintptr_t)0x80000002u)
#  define KEY_READ 0x20019u
#  define REG_NONE 0u
#  define REG_SZ 1u
#  define REG_EXPAND_SZ 2u
#  define REG_BINARY 3u
#  define REG_DWORD 4u
#  define ERROR_SUCCESS 0
#  define ERROR_FILE_NOT_FOUND 2
#  define ERROR_ACCESS_DENIED 5
#  define ERROR_INVALID_HANDLE 6
#  define ERROR_MORE_DATA 234
#  ifdef __cplusplus
extern "C" {
#  endif
LQRV_HOST_API LONG RegOpenKeyExA(HKEY root, const char *subkey, DWORD options, REGSAM access, HKEY *result);
LQRV_HOST_API LONG RegQueryValueExA(HKEY key, const char *name, DWORD *reserved, DWORD *type, BYTE *data,
                                    DWORD *size);
LQRV_HOST_API LONG RegCloseKey(HKEY key);
LQRV_HOST_API void SetLastError(DWORD code);
LQRV_HOST_API DWORD GetLastError(void);
#  ifdef __cplusplus
}
#  endif
#endif

#endif /* LQRV_SHELL_HOST_H */
