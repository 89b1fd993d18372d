// The "Uses" elements of the physical-model file: how an object that uses others (a column its
// domain and rules, a table its rules) names them in its element, and how it links them again
// after a load. Each used object is written as one "Uses" child with its path in the model
// ("Path", identifiers separated by commas), its class and its name; reading keeps the three
// values as the object's pending uses, and the object's post-load step resolves them by path.
#pragma once

class MVCModel;
class QDomDocument;
class QDomElement;

namespace PMUses {

// Appends one "Uses" element per object of `object`'s uses list, in list order, to `element`;
// paths are taken relative to `model`. While a physical model saves only its selected objects (a
// copy), each used rule is also written beside the copied objects, once per copy.
void doSave(QDomDocument* doc, QDomElement* element, const MVCModel* object, MVCModel* model);

// When `element` is a "Uses" element: keeps its "Class", "Name" and "Path" ("0" when missing) as
// a pending use of `object` and returns true. Any other element: false, nothing kept.
bool doLoad(const QDomElement& element, MVCModel* object);

// Links `object` with every object that its pending uses name (uses on `object`, used-by on the
// used one), looked up by path below `model`, and forgets the pending uses. A path that finds
// nothing is reported as a diagnostic naming `source` and `line`, and that use is dropped.
// Returns the number of links made.
int doResolve(MVCModel* object, MVCModel* model, const char* source, int line);

} // namespace PMUses
