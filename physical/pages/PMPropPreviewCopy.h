// What OK would write, for a Preview page: the page's dialog applied to a copy of the part of the
// model that the object's scripts read (PMModel::getPreviewCopy). The dialog's page is built once
// more on the copy of the object, takes over what the user's page holds (the fields of every tab,
// the rows of every grid with what was deleted, moved or linked), and is applied there; the
// copy's scripts are what the preview shows. The model itself is not touched.
#pragma once

#include <QString>

class MVCModel;
class QWidget;

class PMPropPreviewCopy
{
public:
    // The create and drop scripts of `object` as the OK of the property dialog that holds
    // `preview` would leave them. False when the dialog cannot be copied (no property dialog, no
    // copy of the model, a page that does not match its copy): the caller shows the object's own
    // scripts then.
    static bool getScripts(QWidget* preview, MVCModel* object, QString* create, QString* drop);
};
