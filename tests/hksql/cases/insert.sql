select 1 as a, 'x' as b, 'y' as c;
select 2 as a, NULL as b, 'say "hi"' as c;
select NULL as a, 'z' as b, '' as c;
