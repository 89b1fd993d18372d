// The frame of a tabbed object page (column, domain, table, key ...): the page's window icon is
// the object's icon, its title the kind word with the object's name ("Column (id)"), and a tab
// widget fills it. A kind's page adds its tabs in its fixed order, with the common ones made here:
// General (name and comment), Preview, Notes (description and annotation), Rules (the rules the
// object uses) and Used By (the objects that use it). The kind's slotApply applies its sub-pages in
// its own order; the notes are read trimmed through getNotesDescription/getNotesAnnotation.
#pragma once

#include "FGWPropWidget.h"

class FGWTextEdit;
class MVCModel;
class MVCPropModelViewList;
class MVCPropName;
class PMModel;
class PMPropObjectPreview;
class PMPropRulesUsed;
class QTabWidget;

class PMPropObjectPage : public FGWPropWidget
{
    Q_OBJECT
public:
    // `kind` is the kind word of the title ("Column", "Domain" ...); with `gridLayout` the tab
    // widget sits in a one-cell grid layout without margins instead of a vertical box.
    PMPropObjectPage(MVCModel* object, const QString& kind, QWidget* parent, bool gridLayout = false);

    QTabWidget* getTabWidget() const { return tabs; }
    // Adds `page` (made with getTabWidget() or this page as parent) as the next tab.
    void doAddTab(QWidget* page, const QString& title);

    // The common tabs, each added as the next tab and returned.
    MVCPropName* doAddGeneralTab();
    PMPropObjectPreview* doAddPreviewTab(bool withDrop);
    FGWTextEdit* doAddNotesTab(const QString& description, const QString& annotation);
    PMPropRulesUsed* doAddRulesTab(PMModel* model);
    MVCPropModelViewList* doAddUsedByTab();

    // The two notes texts with leading and trailing white space removed.
    QString getNotesDescription() const;
    QString getNotesAnnotation() const;

protected:
    MVCModel* pobject;
    QTabWidget* tabs;
    FGWTextEdit* notes = nullptr;
};
