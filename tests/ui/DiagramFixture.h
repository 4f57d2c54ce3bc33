#pragma once
// The main window after its title page, with the diagram opened the way a user opens it.

#include "WindowFixture.h"

#include "ui/diagram/DiagramWindow.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QChart>
#include <QLineSeries>
#include <QTableView>
#include <QTest>

namespace velquor::testing {

class DiagramWindowTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        EnterSimulation();
    }
    // Ctrl+D, unless the diagram is shown already (then Ctrl+D would close it).
    velquor::ui::DiagramWindow* Open() {
        if (form->diagram() == nullptr || !form->diagram()->isVisible())
            QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
        velquor::ui::DiagramWindow* diagram = form->diagram();
        EXPECT_NE(diagram, nullptr);
        if (diagram != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(diagram));
        }
        QApplication::processEvents();
        return diagram;
    }
    QLineSeries* Series(velquor::ui::DiagramWindow* d, const QString& name) {
        for (QAbstractSeries* s : d->chart()->series())
            if (s->name() == name)
                return qobject_cast<QLineSeries*>(s);
        return nullptr;
    }
    QStringList Row(velquor::ui::DiagramWindow* d, int row) {
        QStringList cells;
        for (int column = 0; column < d->table()->model()->columnCount(); ++column)
            cells << d->table()->model()->index(row, column).data().toString();
        return cells;
    }
};

} // namespace velquor::testing
