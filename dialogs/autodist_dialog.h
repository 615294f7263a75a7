// autodist_dialog.h - the auto-distance settings dialog "autolabel_dlg": the
// few settings the auto-distance command uses, and whether it starts by
// selecting a line.
#pragma once

// 1: confirmed, the settings were applied to lqrv_cfg and saved in the
// drawing; 0: cancelled, not shown, or ended by the host.
int autodist_dialog();
