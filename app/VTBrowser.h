// The content of the Browser dock: the workspace tree and the ODBC list, as two tabs below the
// pages. The workspace and its projects place their rows into the tree; the main window routes
// the ODBC list's diagnostics to the ODBC message page.
#pragma once

#include <QTabWidget>

class FGWListViewODBC;
class MVCControllerListView;

class VTBrowser : public QTabWidget
{
    Q_OBJECT
public:
    explicit VTBrowser(QWidget* parent = nullptr);
    ~VTBrowser() override;

    MVCControllerListView* listviewWorkspace;
    FGWListViewODBC* listviewODBC;
};
