Procedure A(x.i)
  a=1:While(x)
    Repeat : b + 1 : Until b > 3
    s$ = "Wend;" + #Q$ ; While "x"
  Wend:c=2
  Repeat
  ForEver:d
EndProcedure
Wend
Until(y)
ä = #A|#B
