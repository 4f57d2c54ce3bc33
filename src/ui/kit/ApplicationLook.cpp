/*
 * Sets the application-wide look by installing the focus style, then the accessible interfaces,
 * then the layout fonts.
 */
#include "ui/kit/ApplicationLook.h"

#include "ui/kit/Accessibility.h"
#include "ui/kit/FocusStyle.h"
#include "ui/kit/Layout.h"

namespace velquor::ui {

void InstallApplicationLook() {
    InstallFocusStyle();
    InstallAccessibleInterfaces();
    InstallLayoutFonts();
}

} // namespace velquor::ui
