#include "ui/MainWindow.h"
#include "ui/WindowBounds.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    velquor::ui::TForm1 form;
    velquor::ui::ShowMaximised(form);
    return app.exec();
}
