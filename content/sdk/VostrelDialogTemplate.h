#pragma once

// Registers the back-end SDK's dialog template, "UIs/UICanvas": one panel per dialog type, a close
// button, and the rating row.
void RegisterVostrelDialogTemplate();
