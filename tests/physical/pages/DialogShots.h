// Pictures of property dialogs for a person to look at: a dialog shown and grabbed, or an object's
// dialog opened through the modal seam on one of its tabs. With VT_SCREENSHOT_DIR set, each
// picture is kept there as <name>.png; without it only the showing is checked.
#pragma once

#include "FGWPropDialog.h"
#include "MVCModel.h"
#include "ModalSeam.h"
#include "PMPropObjectPage.h"

#include <QDialog>
#include <QImage>
#include <QTabWidget>
#include <QTest>

namespace shots {

inline void shoot(QDialog* dialog, const QString& name)
{
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTest::qWait(100);
    const QImage shot = dialog->grab().toImage();
    QVERIFY(!shot.isNull());
    const QString dir = qEnvironmentVariable("VT_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(shot.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// Opens the object's dialog on tab `tab`, takes its picture and cancels the dialog.
inline void shootObject(MVCModel* object, const QString& name, int tab = 0)
{
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::reject([&](QDialog* dialog) {
        auto* page = qobject_cast<PMPropObjectPage*>(static_cast<FGWPropDialog*>(dialog)->getPage());
        QVERIFY(page);
        page->getTabWidget()->setCurrentIndex(tab);
        shoot(dialog, name);
    }));
    object->slotProperties(nullptr);
}

} // namespace shots
