// The help viewer's window shared by the help fuzz targets: one window for the whole run (its
// settings are read once and never written back), message boxes and dialogs answered at once. insertAndRemove
// reads one contents file the way "Add Contents" does, goes through what was loaded, then removes it again,
// so that nothing stays for the next input.
#pragma once

#include "HelpContents.h"
#include "HelpIndex.h"
#include "HelpInteraction.h"
#include "HelpMainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>

namespace helpfuzz {

inline HelpMainWindow* window()
{
    static HelpMainWindow* made = [] {
        QStandardPaths::setTestModeEnabled(true); // never the user's settings
        HelpInteraction::setDialogAnswer([](QDialog*) { return int(QDialog::Rejected); });
        return new HelpMainWindow; // kept until the process ends: a destroyed one saves its settings
    }();
    return made;
}

inline void insertAndRemove(const QString& contentsFile)
{
    HelpMainWindow* w = window();
    if (w->insertContents(contentsFile)) {
        w->contentsPane()->gotoFirstPage();
        // Every keyword row is looked for and opened, as typing and Enter in the index do.
        HelpIndex* index = w->indexPane();
        for (int i = 0; i < index->list()->count() && i < 64; ++i) {
            index->lookForEdit()->setText(index->list()->item(i)->text().trimmed());
            Q_EMIT index->lookForEdit()->returnPressed();
        }
        index->lookForEdit()->clear();
    }
    for (QAction* action : w->removeMenu()->actions())
        w->removeContents(action->data().toInt());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace helpfuzz
