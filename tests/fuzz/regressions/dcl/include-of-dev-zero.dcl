@include "/dev/zero"
d : dialog { ok_only; }
