/*
 * Handles the host's messages to the plug-in: loading unlocks it and marks it MDI-aware through
 * the dynamic linker, each opened drawing gets the AutoLISP functions, a closing one loses them,
 * and calls go to the function table.
 */
#include "shell/function_table.h"
#include "shell/host.h"

namespace {

AcRxDynamicLinker *dynamic_linker() {
    // A missing registry gives null, so init_application skips both linker calls.
    AcRxDictionary *registry = acrxSysRegistry();
    if (registry == nullptr) {
        return nullptr;
    }
    return static_cast<AcRxDynamicLinker *>(registry->at("DynamicLinker"));
}

void init_application(void *app) {
    if (AcRxDynamicLinker *linker = dynamic_linker()) {
        linker->unlockApplication(app);
    }
    if (AcRxDynamicLinker *linker = dynamic_linker()) {
        linker->registerAppMDIAware(app);
    }
}

}  // namespace

extern "C" LQRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void *app) {
    switch (msg) {
    case AcRx::kInitAppMsg:
        init_application(app);
        break;
    case AcRx::kLoadDwgMsg:
        register_functions();
        break;
    case AcRx::kUnloadDwgMsg:
        unregister_functions();
        break;
    case AcRx::kInvkSubrMsg:
        dispatch_function();
        break;
    // Other messages, kUnloadAppMsg among them, also answer kRetOK.
    default:
        break;
    }
    return AcRx::kRetOK;
}

extern "C" LQRV_EXPORT int acrxGetApiVersion(void) { return LQRV_API_VERSION; }
