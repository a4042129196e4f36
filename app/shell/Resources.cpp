#include "app/shell/Resources.h"

#include <QtGlobal>

// The macro has to be used outside any namespace.
static void RegisterCompiledResources() {
    Q_INIT_RESOURCE(quendral);
}

void quendral::InitResources() {
    RegisterCompiledResources();
}
