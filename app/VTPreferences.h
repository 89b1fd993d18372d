// The application preferences: six icons (General, Project, Logical, Physical, Diagram, Editor)
// and the page of the chosen one, each made of the widget library's preference pages bound to a
// settings prefix. It holds the factory defaults of the lines and fills of diagrams and of
// physical and logical model objects, and writes them the first time it is built on a machine
// where they are missing. Applying a changed SQL editor font gives it to every open SQL editor.
#pragma once

#include "FGWPropWidget.h"

#include <QList>

class FGWPrefFill;
class FGWPrefLine;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;

class VTPreferences : public FGWPropWidget
{
    Q_OBJECT
public:
    explicit VTPreferences(QWidget* parent = nullptr);

    QListWidget* getIcons() const { return listIcons; }
    QStackedWidget* getPages() const { return stackPages; }
    // Every preference page, in the order slotApply applies them.
    QList<FGWPropWidget*> getPreferencePages() const { return pagesApplied; }

public slots:
    void slotApply() override;
    void slotLoadDefault() override;
    void changePage(QListWidgetItem* current, QListWidgetItem* previous);

private:
    void addIcon(const char* picture, const QString& text, QWidget* page);
    // A tab of a line page above a fill page over one prefix (fill above line for the diagram).
    QWidget* getNewLineFillPage(const QString& prefix, bool fillFirst, FGWPrefLine** line, FGWPrefFill** fill);

    QListWidget* listIcons;
    QStackedWidget* stackPages;
    QList<FGWPropWidget*> pagesApplied;
    QList<FGWPrefLine*> linePages;
    QList<FGWPrefFill*> fillPages;
};
