// label_qrv.dcl - settings of the bearing and distance labels.
//
// Sizes marked "mm on plot" are millimetres on the plotted sheet; the module
// turns them into drawing units with the plan scale.

label_qrv_dlg : dialog {
    label = "Bearing and Distance Label Settings";
    initial_focus = "t_scale";

    : row {
        : boxed_column {
            label = "Plan and text";
            : edit_box { key = "t_scale";    label = "Plan scale   1 :";             edit_width = 10; }
            : edit_box { key = "t_txt_h";    label = "Text height (mm on plot):";    edit_width = 8; }
            : edit_box { key = "t_txtwidth"; label = "Text width factor:";           edit_width = 8; }
            : edit_box { key = "t_spacing";  label = "Gap line to text (mm on plot):"; edit_width = 8; }
            : edit_box { key = "t_layer";    label = "Label layer:";                 edit_width = 20; }
            : edit_box { key = "s_layer";    label = "Layer filter (reserved):";     edit_width = 20; }
        }
        : boxed_column {
            label = "Distance and bearing";
            : popup_list { key = "s_unit";    label = "Distance unit:";              edit_width = 8; }
            : edit_box   { key = "t_decimal"; label = "Decimal places of distance:"; edit_width = 4; }
            : toggle     { key = "round_tg";  label = "Round bearing seconds to tens"; }
            : spacer     { height = 1; }
            : toggle     { key = "auto_spc_tg"; label = "Spread bearing along its line"; }
            : edit_box   { key = "t_auto_spc";  label = "Spread letter width (mm on plot):"; edit_width = 8; }
        }
    }

    : boxed_column {
        label = "Line table for short lines";
        : toggle { key = "table_tg"; label = "Number the short lines and list them in a table"; }
        : row {
            : edit_box { key = "t_max";     label = "Lines shorter than (m):"; edit_width = 6; }
            : edit_box { key = "t_linenum"; label = "Next line number:";       edit_width = 5; }
        }
        : row {
            : edit_box { key = "t_x"; label = "Table position (set by Pick)  X:"; edit_width = 12; }
            : edit_box { key = "t_y"; label = "Y:";                 edit_width = 12; }
            : button   { key = "p_pickxy"; label = "Pick in drawing <"; fixed_width = true; }
        }
        : toggle { key = "kord_tg"; label = "Add end-point coordinates to each table line"; }
    }

    : row {
        fixed_width = true;
        alignment = centered;
        : button { key = "yes";    label = "OK";     is_default = true; width = 10; fixed_width = true; }
        : button { key = "cancel"; label = "Cancel"; is_cancel = true;  width = 10; fixed_width = true; }
    }
}
