#pragma once

#include "ui/CollectionCellView.h"

// A native-ad cell: what it shows comes from the native-ad view in its template.
class CollectionNativeCellView : public CollectionCellView {};
