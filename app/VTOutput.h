// The content of the Output dock: a find bar above seven message pages (Find, General, Validation,
// Generation, Reverse, Import, ODBC). Models, editors and the main window write into the pages;
// each tab title shows how many messages arrived since the page was last entered or left.
#pragma once

#include "FGWObjectPathItem.h"

#include <QWidget>

class FGWListBoxOutput;
class OdixMessageOutput;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class VTOutput : public QWidget
{
    Q_OBJECT
public:
    VTOutput(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~VTOutput() override;

    QTabWidget* tabsOutput;
    FGWListBoxOutput* pageFind;
    FGWListBoxOutput* pageGeneral;
    FGWListBoxOutput* pageValidation;
    FGWListBoxOutput* pageGeneration;
    FGWListBoxOutput* pageReverse;
    FGWListBoxOutput* pageImport;
    OdixMessageOutput* pageODBC;
    QLabel* labelFind;
    QLineEdit* editFind;
    QPushButton* buttonFind;
    QPushButton* buttonExpand;
    QWidget* pagePrevious = nullptr;

signals:
    void signalFind(const QString& stringText);
    void signalGoTo(FGWObjectPathList listObjectPathItems);
    void signalGoToView(FGWObjectPathList listObjectPathItems);

public slots:
    void slotShowPageFind();
    void slotShowPageGeneral();
    void slotShowPageValidation();
    void slotShowPageGeneration();
    void slotShowPageReverse();
    void slotShowPageODBC();

protected slots:
    virtual void slotFind();
    virtual void slotExpand(bool bExpand);
    virtual void slotCurrentChanged(int index);
    virtual void slotWaitingMessages(FGWListBoxOutput* page);
    virtual void slotWaitingMessages(OdixMessageOutput* page);

private:
    FGWListBoxOutput* addListPage(const char* picture, const QString& text, const QString& help);
    // The list pages in the order of the expand button: Find to Reverse.
    QList<FGWListBoxOutput*> getExpandingPages() const;
    void doResetWaiting(QWidget* page);
};
