// An object's property dialog run as one change of the file the object belongs to (the nearest
// model file at or above it). OK applies the page and marks the file modified. Cancel (the Cancel
// button, Escape or the window's close) has the pages take back what they made at once and puts
// the file's modified state back as it was, so that a cancelled dialog leaves the file as it
// found it. A dialog accepted while another ran (a grid row's Edit..., a user reached through
// Used By) has written its object: when that object is still there after the outer dialog is
// cancelled, the file stays marked modified. When the outermost dialog ends, every object whose
// dialog was accepted and that is still there hears of its change (MVCModel::doContentChanged).
#pragma once

class MVCModel;
class MVCModelFile;
class QDialog;

class MVCPropSession
{
public:
    // Runs `dialog` for `object` through the modal seam and returns its result.
    static int exec(MVCModel* object, QDialog* dialog);
    // The nearest model file at or above `object`, or null.
    static MVCModelFile* getFile(MVCModel* object);
};
