// Precompiled Qt Core headers for targets that use only Qt Core.
#pragma once
#ifdef __cplusplus
#include <QtCore/QtCore>
#endif
