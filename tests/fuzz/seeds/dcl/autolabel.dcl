// autolabel.dcl - settings of the distances written along a reference line
// between the lines that cross it.
//
// Sizes marked "mm on plot" are millimetres on the plotted sheet; the module
// turns them into drawing units with the plan scale.

autolabel_dlg : dialog {
    label = "Distances Along a Line: Settings";
    initial_focus = "t_scale";

    : boxed_column {
        label = "Plan and text";
        : edit_box { key = "t_scale";    label = "Plan scale   1 :";               edit_width = 10; }
        : edit_box { key = "t_txt_h";    label = "Text height (mm on plot):";      edit_width = 8; }
        : edit_box { key = "t_txtwidth"; label = "Text width factor:";             edit_width = 8; }
        : edit_box { key = "t_spacing";  label = "Gap line to text (mm on plot):"; edit_width = 8; }
        : edit_box { key = "t_layer";    label = "Label layer:";                   edit_width = 20; }
    }

    : boxed_column {
        label = "Distances";
        : popup_list { key = "s_unit";    label = "Distance unit:";              edit_width = 8; }
        : edit_box   { key = "t_decimal"; label = "Decimal places of distance:"; edit_width = 4; }
    }

    : boxed_column {
        label = "Reference line";
        : toggle { key = "select_line_tg"; label = "Select the line (off: pick its two end points)"; }
    }

    : row {
        fixed_width = true;
        alignment = centered;
        : button { key = "yes";    label = "OK";     is_default = true; width = 10; fixed_width = true; }
        : button { key = "cancel"; label = "Cancel"; is_cancel = true;  width = 10; fixed_width = true; }
    }
}
